#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnsiCase.h"

// Sorting many texts in AnsiCompareNoCase order without running the full comparison for
// every pair: most pairs are told apart by a few sort weights, compared as one integer.

// A text held in two pieces, `m_head` then `m_tail`, so that many keys can share one head
// (the lines of one locality share the locality).
struct AnsiKey {
    AnsiKey(std::string_view whole) : m_head(whole) {} // NOLINT: a plain text is a key
    AnsiKey(std::string_view head, std::string_view tail) : m_head(head), m_tail(tail) {}

    size_t size() const { return m_head.size() + m_tail.size(); }

    std::string_view m_head;
    std::string_view m_tail;
};

// Seven sort weights of `key` from `from` on, as one integer whose order is the order of
// the comparison: the primary weights of bytes from..from+6 (0 past the end), high byte
// first, and in the low byte how many bytes are left, at most 8. When the chunks of two texts
// that agree in their weights before `from` differ, AnsiCompareNoCase orders them the same
// way. When they are equal and the low byte is 8, both go on and the next chunk decides;
// when it is less than 8, the two have the same weights throughout and the same length, and
// only the full comparison can part them.
uint64_t AnsiSortChunk(const AnsiKey& key, size_t from);

// AnsiCompareNoCase of two keys as whole texts. Keys with the very same head (the same
// bytes in the same place) are told apart by their tails alone.
class AnsiKeyComparer final {
public:
    int operator()(const AnsiKey& a, const AnsiKey& b) const;
};

namespace ansi_sort_detail {

struct Item {
    uint64_t m_nChunk;
    uint32_t m_nIndex;
};

template <class Less> void SortFull(Item* first, Item* last, Less& less) {
    std::sort(first, last,
              [&less](const Item& a, const Item& b) { return less(a.m_nIndex, b.m_nIndex); });
}

// Sorts `items` by (key, index) with the chunks, seven weights at a time.
template <class Less, class KeyAt>
void SortByChunks(std::vector<Item>& items, Less& less, const KeyAt& keyAt) {
    // Short runs are cheaper to finish with the full comparison.
    constexpr size_t kShortRun = 12;
    constexpr size_t kStep = 7;
    struct Run {
        size_t m_nBegin;
        size_t m_nEnd;
        size_t m_nDepth; // the items agree in their weights before this byte
    };
    std::vector<Run> runs;
    runs.push_back(Run{0, items.size(), 0});
    while (!runs.empty()) {
        const Run run = runs.back();
        runs.pop_back();
        Item* const first = items.data() + run.m_nBegin;
        Item* const last = items.data() + run.m_nEnd;
        if (run.m_nEnd - run.m_nBegin <= kShortRun) {
            SortFull(first, last, less);
            continue;
        }
        for (Item* it = first; it != last; ++it) {
            it->m_nChunk = AnsiSortChunk(keyAt(it->m_nIndex), run.m_nDepth);
        }
        std::sort(first, last,
                  [](const Item& a, const Item& b) { return a.m_nChunk < b.m_nChunk; });
        for (Item* begin = first; begin != last;) {
            Item* end = begin + 1;
            while (end != last && end->m_nChunk == begin->m_nChunk) {
                ++end;
            }
            if (end - begin > 1) {
                if ((begin->m_nChunk & 0xFF) == 8) {
                    runs.push_back(Run{static_cast<size_t>(begin - items.data()),
                                       static_cast<size_t>(end - items.data()),
                                       run.m_nDepth + kStep});
                } else {
                    SortFull(begin, end, less);
                }
            }
            begin = end;
        }
    }
}

// Sorts `order` by `less`, a strict total order. The longest run in order is found greedily:
// each item less than the last one kept takes the kept items greater than it out (they are
// in order, so they leave as one sorted piece). What was taken out is sorted, the same way
// while it is at most half of all, and merged back, each item searched for from the back.
template <class Less, class KeyAt>
void SortMostlyInOrder(std::vector<uint32_t>& order, Less& less, const KeyAt& keyAt) {
    // The first of order[0, end) greater than `index`, searched for from the back in steps
    // that double, as what is out of place is mostly near the end.
    const auto firstGreater = [&order, &less](size_t end, uint32_t index) {
        size_t low = end; // order[low, end) are greater than index
        size_t step = 1;
        while (low > 0 && less(index, order[low - 1])) {
            const size_t next = low > step ? low - step : 0;
            if (!less(index, order[next])) {
                // order[next] is less: the first greater one is in (next, low).
                size_t lo = next + 1;
                size_t hi = low - 1;
                while (lo < hi) {
                    const size_t mid = lo + (hi - lo) / 2;
                    if (less(index, order[mid])) {
                        hi = mid;
                    } else {
                        lo = mid + 1;
                    }
                }
                return lo;
            }
            low = next;
            step *= 2;
        }
        return low;
    };
    std::vector<uint32_t> out;
    size_t kept = 0; // order[0, kept) is in order
    for (size_t i = 0; i < order.size(); ++i) {
        const uint32_t index = order[i];
        if (kept > 0 && less(index, order[kept - 1])) {
            const size_t from = firstGreater(kept, index);
            out.insert(out.end(), order.begin() + static_cast<std::ptrdiff_t>(from),
                       order.begin() + static_cast<std::ptrdiff_t>(kept));
            kept = from;
        }
        order[kept++] = index;
    }
    if (out.empty()) {
        return;
    }
    if (out.size() * 2 <= order.size()) {
        SortMostlyInOrder(out, less, keyAt);
    } else {
        std::vector<Item> items(out.size());
        for (size_t i = 0; i < out.size(); ++i) {
            items[i] = Item{0, out[i]};
        }
        SortByChunks(items, less, keyAt);
        for (size_t i = 0; i < out.size(); ++i) {
            out[i] = items[i].m_nIndex;
        }
    }
    // Merge from the back, into the room the items taken out leave.
    size_t to = order.size();
    size_t fromKept = kept;
    for (size_t fromOut = out.size(); fromOut > 0; --fromOut) {
        const uint32_t next = out[fromOut - 1];
        const size_t from = firstGreater(fromKept, next);
        while (fromKept > from) {
            order[--to] = order[--fromKept];
        }
        order[--to] = next;
    }
}

} // namespace ansi_sort_detail

// Sorts `order` (distinct indices) so that keyAt(index) (an AnsiKey, or a text) follow
// AnsiCompareNoCase and indices whose keys compare equal come in increasing order: for
// 0..n-1 the order std::stable_sort gives with AnsiLessNoCase. Throws std::bad_alloc when
// there is no memory for the work. Texts mostly in order already (a locality index is
// written sorted, nearly in this order) cost little more than one comparison of neighbours
// each.
template <class KeyAt> void SortByAnsiNoCase(std::vector<uint32_t>& order, const KeyAt& keyAt) {
    AnsiKeyComparer compare;
    auto less = [&keyAt, &compare](uint32_t a, uint32_t b) {
        const int c = compare(keyAt(a), keyAt(b));
        return c != 0 ? c < 0 : a < b;
    };
    ansi_sort_detail::SortMostlyInOrder(order, less, keyAt);
}
