#include "reports/LocalityPrefilter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "database/AccentFolding.h"
#include "platform/AnsiCase.h"

namespace {

struct ByteClasses {
    std::array<int, 256> m_aParent{};

    ByteClasses() { std::iota(m_aParent.begin(), m_aParent.end(), 0); }

    int Root(int c) {
        while (m_aParent[c] != c) {
            c = m_aParent[c] = m_aParent[m_aParent[c]];
        }
        return c;
    }
    void Join(int a, int b) { m_aParent[Root(a)] = Root(b); }
};

// Classes of folded bytes: equal ignoring case (as the matcher compares), and the folded
// forms of a byte and of its capital (the "@" rule) never apart.
std::array<char, 256> MakeKeys() {
    ByteClasses classes;
    for (int c = 0; c < 256; ++c) {
        classes.Join(c, AnsiToLower(static_cast<unsigned char>(c)));
    }
    for (int c = 0; c < 256; ++c) {
        const auto upper = static_cast<char>(AnsiToUpper(static_cast<unsigned char>(c)));
        classes.Join(static_cast<unsigned char>(FoldAccentChar(static_cast<char>(c))),
                     static_cast<unsigned char>(FoldAccentChar(upper)));
    }
    // A class is named by its ASCII lower-case letter when it has one, so that the map of
    // ASCII bytes is plain lower-casing; otherwise by its largest byte.
    std::array<int, 256> name;
    name.fill(-1);
    for (int c = 'a'; c <= 'z'; ++c) {
        name[classes.Root(c)] = c;
    }
    for (int c = 0; c < 256; ++c) {
        int& n = name[classes.Root(c)];
        if (n < 'a' || n > 'z') {
            n = std::max(n, c);
        }
    }
    std::array<char, 256> keys{};
    for (int c = 0; c < 256; ++c) {
        keys[c] = static_cast<char>(name[classes.Root(c)]);
    }
    return keys;
}

} // namespace

LocalityPrefilter::LocalityPrefilter(std::string_view foldedText) : m_aKey(MakeKeys()) {
    for (int c = 0; c < 256; ++c) {
        m_aMap[c] = m_aKey[static_cast<unsigned char>(FoldAccentChar(static_cast<char>(c)))];
    }
    auto key = [this](char c) { return m_aKey[static_cast<unsigned char>(c)]; };
    const char a = key('a');
    const char e = key('e');
    const char s = key('s');

    // Pieces between wildcards and commas, in the mapped alphabet.
    std::vector<std::string> pieces(1);
    for (const char c : foldedText) {
        if (c == '*' || c == '?' || c == ',') {
            pieces.emplace_back();
        } else {
            pieces.back() += key(c);
        }
    }
    auto consider = [this](std::string_view candidate) {
        if (candidate.size() > m_strNeedle.size()) {
            m_strNeedle = candidate;
        }
    };
    const char space = key(' ');
    for (std::string& piece : pieces) {
        std::string_view rest(piece);
        if (!rest.empty() && rest.front() == space) {
            rest.remove_prefix(1);
        }
        // Cut between the two letters of every possible ligature pair; then a run may begin
        // with the second letter of a pair and end with the first one, which a single raw
        // byte could stand for: drop those ends.
        size_t start = 0;
        for (size_t i = 0; i <= rest.size(); ++i) {
            const bool bCut =
                i == rest.size() || (i + 1 < rest.size() && ((rest[i] == a && rest[i + 1] == e) ||
                                                             (rest[i] == s && rest[i + 1] == s)));
            if (!bCut) {
                continue;
            }
            std::string_view run = rest.substr(start, i + 1 - start);
            if (i == rest.size()) {
                run = rest.substr(start);
            }
            if (!run.empty() && (run.front() == e || run.front() == s)) {
                run.remove_prefix(1);
            }
            if (!run.empty() && (run.back() == a || run.back() == s)) {
                run.remove_suffix(1);
            }
            consider(run);
            start = i + 1;
        }
    }
}

void LocalityPrefilter::Map(const char* raw, size_t size, char* out) const {
    // Most of the file is ASCII, whose map is lower-casing: each block is lower-cased without
    // branches, then a block holding a byte of 128 or more is redone through the table,
    // whole, as branches would cost more.
    size_t i = 0;
#if defined(__SSE2__)
    // 'A'..'Z' moved to -128..-103, where one signed comparison finds them.
    const __m128i shift = _mm_set1_epi8(static_cast<char>(0x80 - 'A'));
    const __m128i pastZ = _mm_set1_epi8(static_cast<char>(-128 + 26));
    const __m128i caseBit = _mm_set1_epi8(0x20);
    for (; i + 16 <= size; i += 16) {
        const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(raw + i));
        if (_mm_movemask_epi8(in) != 0) {
            for (size_t k = i; k < i + 16; ++k) {
                out[k] = m_aMap[static_cast<unsigned char>(raw[k])];
            }
            continue;
        }
        const __m128i capital = _mm_cmpgt_epi8(pastZ, _mm_add_epi8(in, shift));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_or_si128(in, _mm_and_si128(capital, caseBit)));
    }
#endif
    constexpr size_t kBlock = 32;
    constexpr uint64_t kHighBits = 0x8080808080808080u;
    for (; i + kBlock <= size; i += kBlock) {
        // Local copies, so the compiler need not fear that `out` overlaps `raw`.
        unsigned char in[kBlock];
        unsigned char o[kBlock];
        std::memcpy(in, raw + i, kBlock);
        for (size_t k = 0; k < kBlock; ++k) {
            const unsigned char c = in[k];
            const unsigned char upper = static_cast<unsigned char>(c - 'A') < 26 ? 0x20 : 0;
            o[k] = static_cast<unsigned char>(c | upper);
        }
        for (size_t w = 0; w < kBlock; w += 8) {
            uint64_t word = 0;
            std::memcpy(&word, in + w, sizeof word);
            if ((word & kHighBits) == 0) {
                continue;
            }
            for (size_t k = w; k < w + 8; ++k) {
                o[k] = static_cast<unsigned char>(m_aMap[in[k]]);
            }
        }
        std::memcpy(out + i, o, kBlock);
    }
    for (; i < size; ++i) {
        out[i] = m_aMap[static_cast<unsigned char>(raw[i])];
    }
}
