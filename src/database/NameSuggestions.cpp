/*
 * Offers index entries for a name that is half typed or misspelt. Build walks the index once and
 * stores each folded name beside a pointer to its entry; Matching and Closest fold the typed text
 * the same way, so plain byte comparison is enough. The two lists run in parallel, one position
 * for one entry. The pointers belong to the index, so it must outlive this object, and Build must
 * run again after its entries change.
 */
#include "database/NameSuggestions.h"

#include "database/AccentFolding.h"
#include "database/IndexEntry.h"
#include "database/MineralIndex.h"
#include "platform/AnsiCase.h"

#include <algorithm>
#include <numeric>

namespace {
// Levenshtein distance, or more than nBound when it exceeds it (the band is cut early).
size_t BoundedDistance(std::string_view a, std::string_view b, size_t nBound,
                       std::vector<size_t>& row) {
    // Each edit changes the length by at most one, so the gap in length is a lower bound on the
    // distance.
    const size_t nLengthGap = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
    if (nLengthGap > nBound) {
        return nBound + 1;
    }
    // One row of the edit table is kept and overwritten for each letter of `a`; the caller lends
    // the buffer so that a scan of many names reuses its memory.
    row.resize(b.size() + 1);
    std::iota(row.begin(), row.end(), size_t{0});
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t nDiagonal = row[0];
        row[0] = i;
        size_t nRowMin = row[0];
        for (size_t j = 1; j <= b.size(); ++j) {
            // Saves the old value before it is overwritten: it is the diagonal neighbour of the
            // next column.
            const size_t nAbove = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, nDiagonal + (a[i - 1] != b[j - 1])});
            nDiagonal = nAbove;
            nRowMin = std::min(nRowMin, row[j]);
        }
        // Later rows cannot fall below the smallest value of this one, so the final distance is
        // past the bound too.
        if (nRowMin > nBound) {
            return nBound + 1;
        }
    }
    return row[b.size()];
}
} // namespace

std::string NameSuggestions::Fold(std::string_view text) {
    return AnsiLower(FoldAccents(text));
}

void NameSuggestions::Build(const MineralIndex& index) {
    m_lstFolded.clear();
    m_lstEntries.clear();
    m_lstFolded.reserve(static_cast<size_t>(std::max(0, index.GetCount())));
    m_lstEntries.reserve(m_lstFolded.capacity());
    for (const IndexEntry* p = index.GetFirst(); p != nullptr; p = p->GetNext()) {
        // An entry without a name is left out of both lists, which keeps their positions in step.
        if (!p->GetName().empty()) {
            m_lstFolded.push_back(Fold(p->GetName()));
            m_lstEntries.push_back(p);
        }
    }
}

std::vector<const IndexEntry*> NameSuggestions::Matching(std::string_view typed,
                                                         size_t nLimit) const {
    std::vector<const IndexEntry*> prefix;
    std::vector<const IndexEntry*> inside;
    const std::string key = Fold(typed);
    if (key.empty() || nLimit == 0) {
        return prefix;
    }
    // Stops once the prefix matches alone fill the limit, since the others could no longer be
    // shown.
    for (size_t i = 0; i < m_lstFolded.size() && prefix.size() < nLimit; ++i) {
        const size_t at = m_lstFolded[i].find(key);
        if (at == 0) {
            prefix.push_back(m_lstEntries[i]);
        } else if (at != std::string::npos && inside.size() < nLimit) {
            inside.push_back(m_lstEntries[i]);
        }
    }
    for (size_t i = 0; prefix.size() < nLimit && i < inside.size(); ++i) {
        prefix.push_back(inside[i]);
    }
    return prefix;
}

std::vector<const IndexEntry*> NameSuggestions::Closest(std::string_view typed,
                                                        size_t nLimit) const {
    const std::string key = Fold(typed);
    std::vector<const IndexEntry*> out;
    if (key.empty() || nLimit == 0) {
        return out;
    }
    // One slip per three letters, and at least two: "quarz" finds "quartz", "qz" nothing far.
    const size_t nBound = std::max<size_t>(2, key.size() / 3);
    std::vector<std::pair<size_t, size_t>> scored; // distance, position in index order
    std::vector<size_t> row;
    for (size_t i = 0; i < m_lstFolded.size(); ++i) {
        const size_t nDistance = BoundedDistance(key, m_lstFolded[i], nBound, row);
        if (nDistance <= nBound) {
            scored.emplace_back(nDistance, i);
        }
    }
    const size_t nKeep = std::min(nLimit, scored.size());
    // Pairs compare by distance, then by position, which gives index order among equals. Only the
    // first nKeep are put in order.
    std::partial_sort(scored.begin(), scored.begin() + static_cast<std::ptrdiff_t>(nKeep),
                      scored.end());
    for (size_t i = 0; i < nKeep; ++i) {
        out.push_back(m_lstEntries[scored[i].second]);
    }
    return out;
}
