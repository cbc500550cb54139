#pragma once

#include <cstddef>

// The MS-DOS code page 437 against the Windows code page 1252, in place, as the text of an
// MS-DOS text document passes in and out. Characters the target page lacks get a look-alike
// (box drawing becomes + - |, Greek letters their Latin cousins, accented letters their base
// letter); bytes below 0x80 stay as they are.
void OemToAnsiInPlace(char* bytes, size_t count);
void AnsiToOemInPlace(char* bytes, size_t count);
