#pragma once

#include <string_view>

// Symbol and Wingdings faces draw their own glyphs in place of the code page's letters;
// this gives the Unicode characters they stand for, so text reads right without the face.
enum class SymbolFontKind : unsigned char { None, Symbol, Wingdings };

SymbolFontKind SymbolFontKindOf(std::string_view face, int nCharset);
char32_t MapSymbolFontChar(SymbolFontKind kind, unsigned char c);
