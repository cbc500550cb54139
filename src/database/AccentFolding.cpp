/*
 * Replaces accented letters in single-byte text with plain ones through a 256-entry table built on
 * first use. Names go through the two-letter table and may grow, while letter keys use the
 * one-letter table and stay one character. Text made up only of ASCII bytes skips the table and is
 * copied as it is.
 */
#include "database/AccentFolding.h"

#include <array>

namespace {

// Per byte: up to two replacement letters (second may be '\0'), for FoldAccents.
struct Folding {
    std::array<std::array<char, 2>, 256> m_aTwo{};
    std::array<char, 256> m_aOne{};
};

Folding MakeFolding() {
    Folding f;
    for (int i = 0; i < 256; ++i) {
        f.m_aTwo[i] = {static_cast<char>(i), '\0'};
        f.m_aOne[i] = static_cast<char>(i);
    }
    // Sets both tables for the range, so the two-letter entries further down must come after these
    // calls or they would be overwritten.
    auto range = [&f](int from, int to, char letter) {
        for (int c = from; c <= to; ++c) {
            f.m_aTwo[c] = {letter, '\0'};
            f.m_aOne[c] = letter;
        }
    };
    range(0xA2, 0xA2, 'c');
    range(0xE7, 0xE7, 'c');
    range(0xB5, 0xB5, 'u');
    range(0xF9, 0xFC, 'u');
    range(0xC0, 0xC5, 'A');
    range(0xC6, 0xC6, 'A');
    range(0xC7, 0xC7, 'C');
    range(0xC8, 0xCB, 'E');
    range(0xCC, 0xCF, 'I');
    range(0xD0, 0xD0, 'D');
    range(0xD1, 0xD1, 'N');
    range(0xD2, 0xD6, 'O');
    range(0xD8, 0xD8, 'O');
    range(0xD9, 0xDC, 'U');
    range(0xDD, 0xDD, 'Y');
    range(0xDF, 0xDF, 's');
    range(0xE0, 0xE5, 'a');
    range(0xE6, 0xE6, 'a');
    range(0xE8, 0xEB, 'e');
    range(0xEC, 0xEF, 'i');
    range(0xF0, 0xF0, 'd');
    range(0xF1, 0xF1, 'n');
    range(0xF2, 0xF6, 'o');
    range(0xF8, 0xF8, 'o');
    range(0xFD, 0xFD, 'y');
    range(0xFF, 0xFF, 'y');
    // The ligatures and ß fold to two letters in names, one letter in a letter key.
    f.m_aTwo[0xC6] = {'A', 'e'};
    f.m_aTwo[0xE6] = {'a', 'e'};
    f.m_aTwo[0xDF] = {'s', 's'};
    return f;
}

const Folding& Table() {
    // Built once, on the first call, and shared read-only afterwards.
    static const Folding folding = MakeFolding();
    return folding;
}

} // namespace

// Collects the high bits of all bytes in one pass. True means only that folding might change
// something: 0xD7, for one, maps to itself.
bool MayFoldAccents(std::string_view text) {
    unsigned char any = 0;
    for (const char c : text) {
        any |= static_cast<unsigned char>(c);
    }
    return any >= 0x80;
}

// The text must not point into `out`, as the resize may move that buffer.
void AppendFoldedAccents(std::string& out, std::string_view text) {
    if (!MayFoldAccents(text)) {
        out.append(text);
        return;
    }
    const Folding& f = Table();
    // Sized first and written through a pointer: appending byte by byte costs several times more.
    size_t length = text.size();
    for (const char c : text) {
        // Counts one extra byte per two-letter folding: "Straße" has 6 bytes and needs 7 for
        // "Strasse".
        length += f.m_aTwo[static_cast<unsigned char>(c)][1] != '\0' ? 1 : 0;
    }
    const size_t start = out.size();
    out.resize(start + length);
    char* p = out.data() + start;
    for (const char c : text) {
        const auto& two = f.m_aTwo[static_cast<unsigned char>(c)];
        *p++ = two[0];
        if (two[1] != '\0') {
            *p++ = two[1];
        }
    }
}

std::string FoldAccents(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendFoldedAccents(out, text);
    return out;
}

char FoldAccentChar(char c) {
    // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
    return Table().m_aOne[static_cast<unsigned char>(c)];
}
