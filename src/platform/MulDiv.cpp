/*
 * Divides unsigned magnitudes and restores the sign last, so adding half the divisor rounds both
 * signs alike: -5 * 1 / 2 becomes (5 + 1) / 2 = 3, then -3.
 */
#include "platform/MulDiv.h"

#include <limits>

int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
    if (c == 0) {
        return -1;
    }
    const int64_t product = static_cast<int64_t>(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const uint64_t magnitude = product < 0 ? 0 - static_cast<uint64_t>(product) : product;
    const uint64_t divisor = c < 0 ? 0 - static_cast<uint64_t>(static_cast<int64_t>(c)) : c;
    const uint64_t quotient = (magnitude + divisor / 2) / divisor;
    // The bound holds for negative results too, so -2147483648 also gives -1.
    if (quotient > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
        return -1;
    }
    const int64_t result = static_cast<int64_t>(quotient);
    return static_cast<int32_t>(negative ? -result : result);
}
