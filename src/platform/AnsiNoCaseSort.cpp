#include "platform/AnsiNoCaseSort.h"

uint64_t AnsiSortChunk(std::string_view text, size_t from) {
    const unsigned char* const weights = AnsiPrimaryWeights();
    const size_t left = from < text.size() ? text.size() - from : 0;
    const size_t n = left < 7 ? left : 7;
    uint64_t chunk = 0;
    for (size_t i = 0; i < n; ++i) {
        chunk |= uint64_t{weights[static_cast<unsigned char>(text[from + i])]} << (56 - 8 * i);
    }
    return chunk | (left < 8 ? left : 8);
}
