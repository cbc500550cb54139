/*
 * Settles empty, too long and one-byte needles first, so the loops can rely on a needle of at
 * least two bytes. The vector loop filters sixteen starts per step by first and last byte and
 * compares the middle only for those that pass; the plain loop takes the starts that are left.
 */
#include "platform/FindBytes.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

const char* FindBytes(const char* begin, const char* end, std::string_view needle) {
    const size_t n = needle.size();
    if (n == 0) {
        return begin;
    }
    if (static_cast<size_t>(end - begin) < n) {
        return nullptr;
    }
    if (n == 1) {
        return static_cast<const char*>(std::memchr(begin, needle[0], end - begin));
    }
    const char first = needle[0];
    const char last = needle[n - 1];
    const char* const middle = needle.data() + 1;
    const size_t middleSize = n - 2;
    const char* const lastStart = end - n;
    const char* p = begin;
#if defined(__SSE2__)
    const __m128i firsts = _mm_set1_epi8(first);
    const __m128i lasts = _mm_set1_epi8(last);
    // Sixteen starts at a time while the last byte of the last of them is inside the text.
    for (; lastStart - p >= 15; p += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // Lane i of both blocks belongs to the start p + i: one holds its first byte, the other
        // its last.
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n - 1));
        auto mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, firsts), _mm_cmpeq_epi8(b, lasts))));
        while (mask != 0) {
            // The lowest set bit is the earliest start, so the first hit is the leftmost one.
            const int bit = __builtin_ctz(mask);
            if (std::memcmp(p + bit + 1, middle, middleSize) == 0) {
                return p + bit;
            }
            // Clears the lowest set bit, as 0110 becomes 0100, to move on to the next candidate.
            mask &= mask - 1;
        }
    }
#endif
    for (; p <= lastStart; ++p) {
        if (p[0] == first && p[n - 1] == last && std::memcmp(p + 1, middle, middleSize) == 0) {
            return p;
        }
    }
    return nullptr;
}
