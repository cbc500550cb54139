#pragma once

#include <string>
#include <string_view>

// Plain text as the program reads and writes it: Windows-1252 bytes, CR LF line ends.

// The text of an RTF document in UTF-8: paragraphs end with '\n', and a blank line stands
// between two that have space between them (\sa, \sb); table cells are separated by '\t'
// and rows end with '\n'; pictures and hidden text are left out.
std::string RtfToPlainText(std::string_view rtf);

// A text file's bytes as UTF-8 with '\n' line ends; CR LF, lone CR and lone LF each end a
// line. Bytes that are valid UTF-8 (with or without a byte-order mark, which is dropped) are
// taken as UTF-8, anything else as Windows-1252.
std::string DecodeTextFile(std::string_view bytes);

// True when the bytes are not text: a NUL among them, or many other control characters.
bool LooksBinary(std::string_view bytes);

// UTF-8 with '\n' (or "\r\n") line ends as the bytes of a text file: Windows-1252 with CR LF.
// Characters the page lacks become '?'.
std::string EncodeTextFile(std::string_view utf8);
