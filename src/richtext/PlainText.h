#pragma once

#include <string>
#include <string_view>

// Plain text as the program reads and writes it: Windows-1252 bytes, CR LF line ends.

// The text of an RTF document in UTF-8: paragraphs end with '\n', and a blank line stands
// between two that have space between them (\sa, \sb); table cells are separated by '\t'
// and rows end with '\n'; pictures and hidden text are left out.
std::string RtfToPlainText(std::string_view rtf);

// A text file's bytes (Windows-1252) as UTF-8 with '\n' line ends; CR LF, lone CR and
// lone LF each end a line.
std::string DecodeTextFile(std::string_view windows1252);

// UTF-8 with '\n' (or "\r\n") line ends as the bytes of a text file: Windows-1252 with CR LF.
// Characters the page lacks become '?'.
std::string EncodeTextFile(std::string_view utf8);
