/*
 * Converts text between Windows-1252 bytes and UTF-8 by way of single code points. One direction
 * looks up each byte and encodes the result; the other decodes a sequence and searches the same
 * 32-entry table backwards, so the two mappings cannot drift apart. DecodeUtf8 moves the caller's
 * position on failure too, which lets a loop over damaged input come to an end.
 */
#include "AnsiCodec.h"

namespace {

// 0x80..0x9F of Windows-1252; the rest of the page equals Latin-1.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 0x98
};

} // namespace

char32_t AnsiToUnicode(unsigned char c) {
    if (c >= 0x80 && c < 0xA0) {
        return kHigh[c - 0x80];
    }
    return c;
}

// U+20AC sits at index 0 of the table and gives 0x80. Code points 0x80 to 0x9F skip the direct
// path, so U+0081 is found in the table while U+0080 gives -1.
int UnicodeToAnsi(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        return static_cast<int>(cp);
    }
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == cp) {
            return 0x80 + i;
        }
    }
    return -1;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string AnsiToUtf8(std::string_view ansi) {
    std::string out;
    out.reserve(ansi.size() + ansi.size() / 8);
    for (char c : ansi) {
        AppendUtf8(out, AnsiToUnicode(static_cast<unsigned char>(c)));
    }
    return out;
}

// Needs pos below text.size(), as the lead byte is read unchecked. cp is written only on success.
bool DecodeUtf8(std::string_view text, size_t& pos, char32_t& cp) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    int extra = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        cp = lead;
        ++pos;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
    } else {
        ++pos;
        return false;
    }
    if (pos + extra >= text.size()) {
        ++pos;
        return false;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(text[pos + i]);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return false;
        }
        value = (value << 6) | (b & 0x3F);
    }
    // The smallest value each length may encode, indexed by the number of continuation bytes: C0
    // 80 decodes to 0, below 0x80, and is rejected as overlong. Surrogates and values above
    // 0x10FFFF fail too.
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (value < kMin[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++pos;
        return false;
    }
    cp = value;
    pos += extra + 1;
    return true;
}

std::string Utf8ToAnsi(std::string_view utf8, char replacement) {
    std::string out;
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        const size_t start = pos;
        char32_t cp = 0;
        if (!DecodeUtf8(utf8, pos, cp)) {
            // DecodeUtf8 has moved pos by one, so only the byte at start is copied and decoding
            // resumes at the next.
            out += utf8[start];
            continue;
        }
        const int b = UnicodeToAnsi(cp);
        out += b >= 0 ? static_cast<char>(b) : replacement;
    }
    return out;
}
