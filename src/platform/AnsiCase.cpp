#include "AnsiCase.h"

#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

struct CaseTables {
    std::array<unsigned char, 256> upper{};
    std::array<unsigned char, 256> lower{};
    // Sorting weight: the lower-case base letter, so accented letters sort beside their base.
    std::array<unsigned char, 256> primary{};
};

CaseTables MakeTables() {
    CaseTables t;
    for (int i = 0; i < 256; ++i) {
        t.upper[i] = t.lower[i] = static_cast<unsigned char>(i);
    }
    auto pair = [&t](int upper, int lower) {
        t.upper[lower] = static_cast<unsigned char>(upper);
        t.lower[upper] = static_cast<unsigned char>(lower);
    };
    for (int c = 'A'; c <= 'Z'; ++c) {
        pair(c, c + 32);
    }
    for (int c = 0xC0; c <= 0xDE; ++c) {
        if (c != 0xD7) { // × has no lower case, ÷ (F7) no upper
            pair(c, c + 32);
        }
    }
    pair(0x8A, 0x9A); // Š š
    pair(0x8C, 0x9C); // Œ œ
    pair(0x8E, 0x9E); // Ž ž
    pair(0x9F, 0xFF); // Ÿ ÿ

    for (int i = 0; i < 256; ++i) {
        t.primary[i] = t.lower[i];
    }
    auto base = [&t](int from, int to, char letter) {
        for (int c = from; c <= to; ++c) {
            t.primary[c] = static_cast<unsigned char>(letter);
        }
    };
    base(0xE0, 0xE5, 'a');
    base(0xC0, 0xC5, 'a');
    base(0xE7, 0xE7, 'c');
    base(0xC7, 0xC7, 'c');
    base(0xE8, 0xEB, 'e');
    base(0xC8, 0xCB, 'e');
    base(0xEC, 0xEF, 'i');
    base(0xCC, 0xCF, 'i');
    base(0xF1, 0xF1, 'n');
    base(0xD1, 0xD1, 'n');
    base(0xF2, 0xF6, 'o');
    base(0xD2, 0xD6, 'o');
    base(0xF8, 0xF8, 'o');
    base(0xD8, 0xD8, 'o');
    base(0xF9, 0xFC, 'u');
    base(0xD9, 0xDC, 'u');
    base(0xFD, 0xFD, 'y');
    base(0xDD, 0xDD, 'y');
    base(0xFF, 0xFF, 'y');
    base(0x9F, 0x9F, 'y');
    base(0x8A, 0x8A, 's');
    base(0x9A, 0x9A, 's');
    base(0x8E, 0x8E, 'z');
    base(0x9E, 0x9E, 'z');
    return t;
}

const CaseTables& Tables() {
    static const CaseTables tables = MakeTables();
    return tables;
}

// The length of the longest run of equal bytes both texts begin with.
inline size_t CommonPrefix(std::string_view a, std::string_view b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16) {
        const __m128i wa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a.data() + i));
        const __m128i wb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b.data() + i));
        const auto equal = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(wa, wb)));
        if (equal != 0xFFFF) {
            return i + static_cast<size_t>(__builtin_ctz(~equal));
        }
    }
#endif
    for (; i + 8 <= n; i += 8) {
        uint64_t wa = 0;
        uint64_t wb = 0;
        std::memcpy(&wa, a.data() + i, 8);
        std::memcpy(&wb, b.data() + i, 8);
        if (wa != wb) {
            break;
        }
    }
    while (i < n && a[i] == b[i]) {
        ++i;
    }
    return i;
}

} // namespace

unsigned char AnsiToUpper(unsigned char c) {
    return Tables().upper[c];
}

unsigned char AnsiToLower(unsigned char c) {
    return Tables().lower[c];
}

std::string AnsiUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(AnsiToUpper(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string AnsiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(AnsiToLower(static_cast<unsigned char>(c)));
    }
    return out;
}

const unsigned char* AnsiPrimaryWeights() {
    return Tables().primary.data();
}

bool AnsiEqualNoCase(char a, char b) {
    return AnsiToLower(static_cast<unsigned char>(a)) == AnsiToLower(static_cast<unsigned char>(b));
}

int AnsiCompareNoCase(std::string_view a, std::string_view b) {
    const CaseTables& t = Tables();
    // Most texts compared differ in weight at their first byte.
    if (!a.empty() && !b.empty() && a[0] != b[0]) {
        const unsigned char pa = t.primary[static_cast<unsigned char>(a[0])];
        const unsigned char pb = t.primary[static_cast<unsigned char>(b[0])];
        if (pa != pb) {
            return pa < pb ? -1 : 1;
        }
    }
    // Up to the first byte that differs, the texts agree in every weight; keys that are sorted
    // share long beginnings (one locality, many minerals), so skip those a word at a time.
    const size_t common = CommonPrefix(a, b);
    a.remove_prefix(common);
    b.remove_prefix(common);
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    // Secondary difference (accent or another byte with the same base letter), kept for ties.
    int secondary = 0;
    for (size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        const unsigned char pa = t.primary[ca];
        const unsigned char pb = t.primary[cb];
        if (pa != pb) {
            return pa < pb ? -1 : 1;
        }
        if (secondary == 0 && t.lower[ca] != t.lower[cb]) {
            secondary = t.lower[ca] < t.lower[cb] ? -1 : 1;
        }
    }
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    return secondary;
}

namespace {

// Compares two pieces of the same length as AnsiCompareNoCase's loop does: the sign of the
// first difference in weight, or 0 with `secondary` set (if it is still 0) at the first
// difference in lower case.
int CompareSpans(std::string_view a, std::string_view b, int& secondary) {
    const CaseTables& t = Tables();
    size_t i = 0;
    while (i < a.size()) {
        i += CommonPrefix(a.substr(i), b.substr(i));
        if (i == a.size()) {
            break;
        }
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (t.primary[ca] != t.primary[cb]) {
            return t.primary[ca] < t.primary[cb] ? -1 : 1;
        }
        if (secondary == 0 && t.lower[ca] != t.lower[cb]) {
            secondary = t.lower[ca] < t.lower[cb] ? -1 : 1;
        }
        ++i;
    }
    return 0;
}

} // namespace

int AnsiCompareNoCase(std::string_view aHead, std::string_view aTail, std::string_view bHead,
                      std::string_view bTail) {
    // Walk both texts in spans that lie within one piece of each.
    std::string_view a = aHead;
    std::string_view b = bHead;
    bool bTailA = false;
    bool bTailB = false;
    int secondary = 0;
    for (;;) {
        if (a.empty() && !bTailA) {
            a = aTail;
            bTailA = true;
        }
        if (b.empty() && !bTailB) {
            b = bTail;
            bTailB = true;
        }
        if (a.empty() || b.empty()) {
            break;
        }
        const size_t n = a.size() < b.size() ? a.size() : b.size();
        const int primary = CompareSpans(a.substr(0, n), b.substr(0, n), secondary);
        if (primary != 0) {
            return primary;
        }
        a.remove_prefix(n);
        b.remove_prefix(n);
    }
    const size_t sizeA = aHead.size() + aTail.size();
    const size_t sizeB = bHead.size() + bTail.size();
    if (sizeA != sizeB) {
        return sizeA < sizeB ? -1 : 1;
    }
    return secondary;
}

bool AnsiEqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    if (a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0) {
        return true;
    }
    // The base letter is a function of the lower case, so equal lower cases are enough.
    const CaseTables& t = Tables();
    for (size_t i = 0; i < a.size(); ++i) {
        if (t.lower[static_cast<unsigned char>(a[i])] !=
            t.lower[static_cast<unsigned char>(b[i])]) {
            return false;
        }
    }
    return true;
}
