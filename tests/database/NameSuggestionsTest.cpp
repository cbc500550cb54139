/*
 * Checks two lookups that turn typed text into mineral names, one by matching text and one by edit
 * distance. The test class fills a temporary database, loads the index from it, then builds the
 * suggestions from that index; this order matters, as each step reads the result of the one
 * before.
 */
#include "database/NameSuggestions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FixtureDatabase.h"
#include "TempDir.h"
#include "database/IndexEntry.h"
#include "database/MineralIndex.h"

namespace {

class NameSuggestionsTest : public ::testing::Test {
protected:
    NameSuggestionsTest() {
        for (const char* name : {"Aquamarine", "Beryl", "Pyrite", "Quartz", "Quartzine",
                                 "R\xF6merite", "Rose Quartz", "Smoky Quartz"}) {
            m_db.AddMineral(name, "/x\n");
        }
        // Reload gets no path, so the temporary directory has to be the current one while it runs.
        const ScopedCurrentDir cd(m_dir.Path());
        m_index.Reload(nullptr);
        m_names.Build(m_index);
    }

    static std::vector<std::string> Names(const std::vector<const IndexEntry*>& entries) {
        std::vector<std::string> out;
        for (const IndexEntry* e : entries) {
            out.emplace_back(e->GetName());
        }
        return out;
    }

    // Declared before m_db, which is constructed from it; destruction runs the other way, so the
    // database object goes first.
    TempDir m_dir;
    FixtureDatabase m_db{m_dir};
    MineralIndex m_index;
    NameSuggestions m_names;
};

// Prefix matches first in index order, then names that contain the text; accents and case
// fold as Find folds them.
TEST_F(NameSuggestionsTest, MatchingPutsPrefixesBeforeContainedText) {
    const struct {
        const char* m_pszTyped;
        size_t m_nLimit;
        std::vector<std::string> m_lstExpected;
    } cases[] = {
        {"quar", 10, {"Quartz", "Quartzine", "Rose Quartz", "Smoky Quartz"}},
        {"QUARTZ", 3, {"Quartz", "Quartzine", "Rose Quartz"}},
        {"r\xD6m", 10, {"R\xF6merite"}},
        {"romer", 10, {"R\xF6merite"}},
        {"ri", 10, {"Aquamarine", "Pyrite", "R\xF6merite"}},
        {"zzz", 10, {}},
        {"", 10, {}},
    };
    // The limit covers both groups together: "QUARTZ" with 3 takes the two prefix matches and
    // leaves room for one containing name. Empty text gives an empty list, though it is a prefix
    // of any name.
    for (const auto& c : cases) {
        EXPECT_EQ(Names(m_names.Matching(c.m_pszTyped, c.m_nLimit)), c.m_lstExpected)
            << c.m_pszTyped;
    }
}

// The closest names by edit distance, best first, and nothing far off.
TEST_F(NameSuggestionsTest, ClosestNamesAfterAMiss) {
    const struct {
        const char* m_pszTyped;
        std::vector<std::string> m_lstExpected;
    } cases[] = {
        {"quarz", {"Quartz"}}, {"Quartzin", {"Quartzine", "Quartz"}},
        {"pyrte", {"Pyrite"}}, {"BERIL", {"Beryl"}},
        {"xyzzyxyzzy", {}},
    };
    // "Quartzin" is one edit from Quartzine and two from Quartz, hence that order.
    for (const auto& c : cases) {
        EXPECT_EQ(Names(m_names.Closest(c.m_pszTyped, NameSuggestions::kMaxClosest)),
                  c.m_lstExpected)
            << c.m_pszTyped;
    }
    EXPECT_EQ(m_names.Closest("quartzz", 1).size(), 1u);
}

} // namespace
