/*
 * Folds each added text into one shared string of base letters, then sorts key numbers by
 * comparing slices of it, going back to the borrowed texts only when the slices are equal.
 */
#include "platform/AnsiSortKeys.h"

#include <algorithm>
#include <numeric>

#include "platform/AnsiCase.h"

void AnsiSortKeys::Reserve(size_t count, size_t bytes) {
    m_lstKeys.reserve(count);
    m_strBase.reserve(bytes);
}

void AnsiSortKeys::Add(std::string_view text) {
    // The offset is taken before the append, and the text's length serves for its slice, so
    // folding must add exactly one byte per byte.
    m_lstKeys.push_back(Key{m_strBase.size(), text.size(), text});
    AppendAnsiBaseLetters(m_strBase, text);
}

bool AnsiSortKeys::Less(size_t a, size_t b) const {
    const Key& ka = m_lstKeys[a];
    const Key& kb = m_lstKeys[b];
    const std::string_view base(m_strBase);
    const int order =
        base.substr(ka.m_nOffset, ka.m_nLength).compare(base.substr(kb.m_nOffset, kb.m_nLength));
    if (order != 0) {
        return order < 0;
    }
    return AnsiLessNoCase(ka.m_strText, kb.m_strText);
}

std::vector<uint32_t> AnsiSortKeys::StableOrder() const {
    std::vector<uint32_t> order(m_lstKeys.size());
    std::iota(order.begin(), order.end(), uint32_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [this](uint32_t a, uint32_t b) { return Less(a, b); });
    return order;
}
