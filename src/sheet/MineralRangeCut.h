#pragma once

#include <string>
#include <vector>

class IndexEntry;

// Which entries the Minerals page lists: varieties and synonyms only when asked for, and
// only names that match the wildcard pattern (Windows-1252).
struct MineralFilter {
    bool m_bShowVars = false;
    bool m_bShowSyns = false;
    std::string m_strPattern = "*";

    bool Passes(const IndexEntry& entry) const;
};

// One range of the Minerals page, cut from the index starting at an entry.
struct MineralRangeCut {
    std::vector<const IndexEntry*> m_lstEntries; // the entries that pass, in index order
    const IndexEntry* m_pNext = nullptr;         // where the range after this one starts
};

// The first nSize entries from pStart on that pass the filter. The page lists them, names the
// range by the first and last, and cuts the next range from m_pNext.
MineralRangeCut CutMineralRange(const IndexEntry* pStart, int nSize, const MineralFilter& filter);
