/*
 * Turns UTF-8 into Windows-1252 one code point at a time, and reduces certain accented letters in
 * names to plain ones. A character is kept if the code page has it, otherwise its spelling is
 * looked up in a sorted table, and the first character that fits neither stops the conversion with
 * a description.
 */
#include "compiler/AnsiTransliteration.h"

#include <algorithm>
#include <cstdio>

#include "compiler/AnsiTransliterationTable.h"
#include "platform/AnsiCodec.h"

namespace {

std::string CodePointName(char32_t cp) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(cp));
    return text;
}

// The binary search depends on the table's ascending order. Null means no spelling, while an empty
// string is a valid one that drops the character.
const char* FindSpelling(char32_t cp) {
    const auto table = GetTransliterationTable();
    const auto it = std::lower_bound(
        table.begin(), table.end(), cp,
        [](const TransliterationPair& pair, char32_t value) { return pair.m_cp < value; });
    return it != table.end() && it->m_cp == cp ? it->m_pszText : nullptr;
}

} // namespace

bool TransliterateToAnsi(std::string_view utf8, std::string& ansi, std::string& problem) {
    ansi.clear();
    ansi.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        // DecodeUtf8 moves pos, so the start is kept for the message, which counts bytes from 1.
        const size_t start = pos;
        char32_t cp = 0;
        if (!DecodeUtf8(utf8, pos, cp)) {
            problem = "malformed UTF-8 at byte " + std::to_string(start + 1);
            return false;
        }
        if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F)) {
            problem = "control character " + CodePointName(cp);
            return false;
        }
        // ASCII keeps its value; a negative result means that the code page lacks the character.
        const int byte = cp < 0x80 ? static_cast<int>(cp) : UnicodeToAnsi(cp);
        if (byte >= 0) {
            ansi += static_cast<char>(byte);
            continue;
        }
        const char* spelling = FindSpelling(cp);
        if (spelling == nullptr) {
            problem = "character " + CodePointName(cp) + " has no Windows-1252 spelling";
            return false;
        }
        ansi += spelling;
    }
    return true;
}

// The result can be longer than the input, since 0x8C and 0x9C each become two letters.
std::string PlainNameLetters(std::string_view ansi) {
    std::string out;
    out.reserve(ansi.size());
    for (const char c : ansi) {
        switch (static_cast<unsigned char>(c)) {
        case 0x8A:
            out += 'S';
            break;
        case 0x9A:
            out += 's';
            break;
        case 0x8E:
            out += 'Z';
            break;
        case 0x9E:
            out += 'z';
            break;
        case 0x8C:
            out += "OE";
            break;
        case 0x9C:
            out += "oe";
            break;
        case 0x9F:
            out += 'Y';
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}
