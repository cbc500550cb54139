/*
 * Tests how a range of minerals is cut from the index: starting at a given entry, the cut collects
 * up to a number of entries that pass the filter and reports where the next range begins. The
 * fixture loads a small index once for each test, and entries are then identified by their address
 * in it. One test checks single cuts against a table, the other chains cuts through m_pNext until
 * the index is used up.
 */
#include "sheet/MineralRangeCut.h"
#include "database/IndexEntry.h"
#include "database/IndexRecord.h"
#include "database/MineralIndex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An index of species, varieties (not accepted) and synonyms, in index order.
class MineralRangeCutTest : public ::testing::Test {
protected:
    MineralRangeCutTest() {
        struct Row {
            const char* pszName;
            bool bAccepted;
            bool bSynonym;
        };
        const Row rows[] = {
            {"Albite", true, false},   {"Amethyst", false, false}, {"Beryl", true, false},
            {"Bleiglanz", true, true}, {"Calcite", true, false},   {"Citrine", false, false},
            {"Galena", true, false},   {"Quartz", true, false},
        };
        // The rows are written in the index's own record format and loaded from these bytes, so
        // the entries get linked by the normal loader.
        std::string bytes;
        for (const Row& row : rows) {
            IndexRecord record;
            record.m_strName = row.pszName;
            record.m_bAccepted = row.bAccepted;
            record.m_bSynonym = row.bSynonym;
            record.m_strRef = "test.dat";
            record.AppendTo(bytes);
        }
        m_index.LoadFromBytes(bytes, nullptr);
    }

    // Returns the entry inside m_index, which lets a cut's m_pNext be compared by pointer.
    const IndexEntry* Named(const std::string& name) const { return m_index.Find(name); }

    static std::string Names(const MineralRangeCut& cut) {
        std::string out;
        for (const IndexEntry* entry : cut.m_lstEntries) {
            out += (out.empty() ? "" : " ") + std::string(entry->GetName());
        }
        return out;
    }

    MineralIndex m_index;
};

TEST_F(MineralRangeCutTest, TakesTheFirstEntriesThatPassAndSaysWhereTheNextRangeStarts) {
    struct Case {
        const char* pszStart;
        int nSize;
        bool bShowVars;
        bool bShowSyns;
        const char* pszPattern;
        const char* pszListed;
        const char* pszNext; // null: the index is used up
    };
    // In the first case Amethyst is skipped as a variety and Bleiglanz as a synonym, giving
    // Albite, Beryl and Calcite. The next start is simply the entry after the last one taken,
    // Citrine, even though the filter would reject it. If the index ends before the range is full,
    // as with "c*" and size 10, there is no next start. A size of 0 takes nothing and hands back
    // the start itself.
    const Case cases[] = {
        {"Albite", 3, false, false, "*", "Albite Beryl Calcite", "Citrine"},
        {"Albite", 3, true, false, "*", "Albite Amethyst Beryl", "Bleiglanz"},
        {"Albite", 3, true, true, "*", "Albite Amethyst Beryl", "Bleiglanz"},
        {"Bleiglanz", 2, false, true, "*", "Bleiglanz Calcite", "Citrine"},
        {"Bleiglanz", 2, false, false, "*", "Calcite Galena", "Quartz"},
        {"Citrine", 5, false, false, "*", "Galena Quartz", nullptr},
        {"Albite", 2, true, true, "*ite", "Albite Calcite", "Citrine"},
        {"Albite", 10, true, true, "c*", "Calcite Citrine", nullptr},
        {"Albite", 3, false, false, "x*", "", nullptr},
        {"Albite", 0, true, true, "*", "", "Albite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszStart) + " " + std::to_string(c.nSize) + " " + c.pszPattern);
        MineralFilter filter;
        filter.m_bShowVars = c.bShowVars;
        filter.m_bShowSyns = c.bShowSyns;
        filter.m_strPattern = c.pszPattern;
        const MineralRangeCut cut = CutMineralRange(Named(c.pszStart), c.nSize, filter);
        EXPECT_EQ(Names(cut), c.pszListed);
        EXPECT_EQ(cut.m_pNext, c.pszNext == nullptr ? nullptr : Named(c.pszNext));
    }
}

TEST_F(MineralRangeCutTest, CuttingFromEachNextCoversEveryPassingEntryOnce) {
    MineralFilter filter;
    // Varieties are shown but synonyms are not, so Bleiglanz is the one name absent from the
    // result.
    filter.m_bShowVars = true;
    std::string all;
    for (const IndexEntry* start = m_index.GetFirst(); start != nullptr;) {
        // The cuts are Albite to Beryl, then Calcite to Galena, then Quartz alone. The second
        // starts at the rejected Bleiglanz and passes over it.
        const MineralRangeCut cut = CutMineralRange(start, 3, filter);
        // A next start may have nothing behind it that passes, so an empty cut must end the walk
        // too.
        if (cut.m_lstEntries.empty()) {
            break;
        }
        all += (all.empty() ? "" : " ") + Names(cut);
        start = cut.m_pNext;
    }
    EXPECT_EQ(all, "Albite Amethyst Beryl Calcite Citrine Galena Quartz");
}

} // namespace
