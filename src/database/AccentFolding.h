#pragma once

#include <string>
#include <string_view>

// Accent folding of Windows-1252 names, so that "Romerite" finds "Römerite". Case is kept:
// an upper-case accented letter folds to an upper-case plain letter.

// Maps every byte to one or two plain letters (Æ -> "Ae", æ -> "ae", ß -> "ss"); bytes
// without an accent mapping are copied unchanged. The result can be twice as long as the input.
std::string FoldAccents(std::string_view text);

// Appends the folded form of `text` to `out`; the loader uses it to avoid a temporary.
void AppendFoldedAccents(std::string& out, std::string_view text);

// False when folding leaves `text` as it is for certain: it has no byte above 127.
bool MayFoldAccents(std::string_view text);

// One character to one character (Æ -> 'A', ß -> 's'): used for the letter key of a name.
char FoldAccentChar(char c);
