/*
 * Builds the integer chunks a sort compares first and the full comparison that settles what they
 * leave open, both reading a key's two pieces as one text.
 */
#include "platform/AnsiNoCaseSort.h"

uint64_t AnsiSortChunk(const AnsiKey& key, size_t from) {
    const unsigned char* const weights = AnsiPrimaryWeights();
    const size_t size = key.size();
    const size_t left = from < size ? size - from : 0;
    const size_t n = left < 7 ? left : 7;
    uint64_t chunk = 0;
    for (size_t i = 0; i < n; ++i) {
        const size_t at = from + i;
        const char c = at < key.m_head.size() ? key.m_head[at] : key.m_tail[at - key.m_head.size()];
        chunk |= uint64_t{weights[static_cast<unsigned char>(c)]} << (56 - 8 * i);
    }
    // The weights end at bit 8, leaving the low byte for the count: "abc" from 0 gives
    // 0x6162630000000003, and a longer text with equal weights sorts after it.
    return chunk | (left < 8 ? left : 8);
}

int AnsiKeyComparer::operator()(const AnsiKey& a, const AnsiKey& b) const {
    if (a.m_tail.empty() && b.m_tail.empty()) {
        return AnsiCompareNoCase(a.m_head, b.m_head);
    }
    // Equal bytes before the tails add nothing to the comparison, neither weight nor accent.
    if (a.m_head.data() == b.m_head.data() && a.m_head.size() == b.m_head.size()) {
        return AnsiCompareNoCase(a.m_tail, b.m_tail);
    }
    return AnsiCompareNoCase(a.m_head, a.m_tail, b.m_head, b.m_tail);
}
