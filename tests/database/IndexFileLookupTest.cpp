/*
 * Compares a search made straight in the index file with the same search in a MineralIndex loaded
 * from it, so the loaded index serves as the reference. Each case writes its records to a
 * temporary folder, ends the file with an incomplete record and passes the folder and a list of
 * queries to the shared helper. The helper works from inside that folder, because both searches
 * look for the file in the current folder. A second test covers a file that is missing and one
 * that is empty.
 */
#include "database/IndexFileLookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FixtureDatabase.h"
#include "TempDir.h"
#include "database/MineralIndex.h"

namespace {

// The lookup must find what the loaded index finds, field for field, on every kind of file.
void ExpectSameAsTheIndex(const TempDir& dir, const std::vector<std::string>& queries) {
    const ScopedCurrentDir cd(dir.Path());
    MineralIndex index;
    ASSERT_TRUE(index.Reload(nullptr));
    for (const std::string& query : queries) {
        // A fresh lookup for each query keeps one query's result from standing in for the next.
        IndexFileLookup lookup;
        ASSERT_TRUE(lookup.Find(query));
        const IndexEntry* expected = index.Find(query);
        const IndexEntry* found = lookup.Entry();
        // Both must hit or both must miss; the assert also guards the dereferences below, since
        // after it a non-null expected entry means a non-null found one.
        ASSERT_EQ(found == nullptr, expected == nullptr) << query;
        if (expected == nullptr) {
            continue;
        }
        EXPECT_EQ(found->GetName(), expected->GetName()) << query;
        EXPECT_EQ(found->GetRef(), expected->GetRef()) << query;
        EXPECT_EQ(found->GetOffset(), expected->GetOffset()) << query;
        EXPECT_EQ(found->IsAccepted(), expected->IsAccepted()) << query;
        EXPECT_EQ(found->IsSynonym(), expected->IsSynonym()) << query;
        EXPECT_EQ(found->GetFolded(), expected->GetFolded()) << query;
    }
}

TEST(IndexFileLookupTest, FindsWhatTheLoadedIndexFinds) {
    struct Case {
        const char* m_pszName;
        std::vector<std::string> m_lstNames; // the records, in file order
    };
    // More records than one slice of the file holds, so the walk crosses slices.
    std::vector<std::string> many;
    // 26 letters times 40 numbers give 1040 records, "Aite0" to "Zite39"; the query "Nite40" is
    // therefore just past the last N name and must miss.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        for (int i = 0; i < 40; ++i) {
            many.push_back(std::string(1, letter) + "ite" + std::to_string(i));
        }
    }
    const Case cases[] = {
        {"in order", {"Albite", "Beryl", "Calcite", "Quartz", "Zircon"}},
        {"accents and ligatures", {"\xC6schynite", "Beryl", "R\xF6merite", "Stra\xDFite"}},
        {"out of order", {"Quartz", "Albite", "Calcite", "Beryl", "quartz"}},
        {"a letter passed over", {"Albite", "Calcite", "Bixbyite", "Diopside"}},
        {"keys above z", {"Albite", "\xDEorite", "Quartz"}},
        {"the same name twice", {"Beryl", "Calcite", "beryl", "Beryl"}},
        {"many", many},
    };
    const std::vector<std::string> queries = {
        "Albite",   "albite",      "  Quartz",  "QUARTZ",   "quartz", "Aeschynite",
        "Romerite", "R\xF6merite", "Strassite", "Bixbyite", "Beryl",  "Diopside",
        "Zircon",   "Missing",     "",          "   ",      "1abc",   "\xDEorite",
        "Zite39",   "Aite0",       "Mite17",    "Nite40",   "calcite"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_pszName);
        TempDir dir;
        FixtureDatabase db(dir);
        int32_t offset = 0;
        for (const std::string& name : c.m_lstNames) {
            // The running number goes into the offset and the reference and sets the accepted flag
            // by its parity, so records of the same name, such as "Beryl" and "beryl", can still
            // be told apart.
            db.AddRecord(name, offset, offset % 2 == 0, false, "m" + std::to_string(offset));
            ++offset;
        }
        // These 16 bytes are shorter than a record and must be ignored by both searches.
        db.AppendIndexBytes("a partial record");
        ExpectSameAsTheIndex(dir, queries);
        ExpectSameAsTheIndex(dir, c.m_lstNames);
    }
}

TEST(IndexFileLookupTest, AMissingFileIsReportedAndAnEmptyOneFindsNothing) {
    TempDir dir;
    const ScopedCurrentDir cd(dir.Path());
    IndexFileLookup lookup;
    EXPECT_FALSE(lookup.Find("Quartz"));
    EXPECT_EQ(lookup.Entry(), nullptr);
    // The same lookup object is used again after its failure: an empty file counts as searched, so
    // Find returns true while Entry stays null.
    dir.WriteFile(MineralIndex::kFileName, "");
    EXPECT_TRUE(lookup.Find("Quartz"));
    EXPECT_EQ(lookup.Entry(), nullptr);
}

} // namespace
