/*
 * Collects filtered entries by following the index's linked list until the range is full or the
 * list ends.
 */
#include "sheet/MineralRangeCut.h"

#include "database/IndexEntry.h"
#include "database/Wildcard.h"

bool MineralFilter::Passes(const IndexEntry& entry) const {
    return (entry.IsAccepted() || m_bShowVars) && (!entry.IsSynonym() || m_bShowSyns) &&
           MatchWildcard(entry.GetName(), m_strPattern);
}

MineralRangeCut CutMineralRange(const IndexEntry* pStart, int nSize, const MineralFilter& filter) {
    MineralRangeCut cut;
    const IndexEntry* pEntry = pStart;
    for (; pEntry != nullptr && static_cast<int>(cut.m_lstEntries.size()) < nSize;
         pEntry = pEntry->GetNext()) {
        if (filter.Passes(*pEntry)) {
            cut.m_lstEntries.push_back(pEntry);
        }
    }
    // The first entry not yet examined, which may itself fail the filter, or null at the list's
    // end.
    cut.m_pNext = pEntry;
    return cut;
}
