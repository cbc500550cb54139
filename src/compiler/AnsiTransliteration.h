#pragma once

#include <string>
#include <string_view>

// UTF-8 text to Windows-1252 for the database files. Characters the code page has are kept;
// the others get a plain spelling (c for c-caron, "alpha" for the Greek letter, "<=" for the
// less-than-or-equal sign); zero-width characters and combining accents go. Nothing turns
// into "?". False when the text holds malformed UTF-8, a control character (C0, DEL, C1;
// a tab too) or a character without a spelling; `problem` then says which.
bool TransliterateToAnsi(std::string_view utf8, std::string& ansi, std::string& problem);

// Names also lose the letters of the code page that accent folding keeps (S and Z with
// caron, the OE ligature, Y with diaeresis), so that every name is found by its plain
// spelling and starts with a letter the index can give a slot.
std::string PlainNameLetters(std::string_view ansi);
