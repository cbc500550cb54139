#pragma once

#include <string>
#include <string_view>

// Windows-1252 is the program's inner encoding; terminals and Qt speak UTF-8.

// Every Windows-1252 byte has a Unicode counterpart; the five unassigned bytes
// (81, 8D, 8F, 90, 9D) map to the C1 controls of the same value, as Windows does.
std::string AnsiToUtf8(std::string_view ansi);

// The Unicode code point of one Windows-1252 byte.
char32_t AnsiToUnicode(unsigned char c);

// The Windows-1252 byte for a code point, or -1 when the page has none.
int UnicodeToAnsi(char32_t cp);

// UTF-8 to Windows-1252. Characters the page lacks become `replacement`;
// malformed UTF-8 bytes are taken as Windows-1252 bytes, so nothing is lost silently.
std::string Utf8ToAnsi(std::string_view utf8, char replacement = '?');

// Decodes one UTF-8 sequence at `pos`, advancing it. Returns false (and consumes one
// byte) for a malformed sequence.
bool DecodeUtf8(std::string_view text, size_t& pos, char32_t& cp);

void AppendUtf8(std::string& out, char32_t cp);
