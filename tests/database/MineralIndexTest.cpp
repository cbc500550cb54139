/*
 * Tests loading the mineral index from a file, from bytes and from a stream, and then finding
 * names in it. The fixture writes records to a temporary folder and loads them; the tests then
 * follow the entries through their next and previous links, query by name and look at the start
 * kept for each letter. Those starts and the progress reports both come from the highest letter
 * key met so far, so the order of the records matters to them but must not change which names are
 * found. The last tests compare one way of loading with another, entry by entry.
 */
#include "database/MineralIndex.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "FixtureDatabase.h"
#include "TempDir.h"
#include "database/IndexLoadProgress.h"
#include "database/IndexRecord.h"

namespace {

// Keeps the reported positions in order, so a test can check how many reports came as well as
// their values.
class RecordingProgress final : public IndexLoadProgress {
public:
    void SetPosition(int position) override { m_lstPositions.push_back(position); }
    std::vector<int> m_lstPositions;
};

// Nothing is loaded until a test calls Reload, so records can be added first and the file extended
// between loads.
class MineralIndexTest : public ::testing::Test {
protected:
    // Loads the fixture's index from its folder, as the program does at start-up.
    bool Reload(IndexLoadProgress* progress = nullptr) {
        const ScopedCurrentDir cd(m_dir.Path());
        return m_index.Reload(progress);
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const IndexEntry* e = m_index.GetFirst(); e != nullptr; e = e->GetNext()) {
            names.emplace_back(e->GetName());
        }
        return names;
    }

    // Members are built in the order of declaration, and m_db is constructed from m_dir, so the
    // folder has to stay above it.
    TempDir m_dir;
    FixtureDatabase m_db{m_dir};
    MineralIndex m_index;
};

// The negative offset shows that the sign survives loading, and the synonym that its reference
// holds the name it stands for. The links are checked in both directions, with null at the two
// ends.
TEST_F(MineralIndexTest, LoadsEveryRecordInFileOrderWithItsFields) {
    m_db.AddRecord("Albite", 10, true, false, "a.dat");
    m_db.AddSynonym("Bergkristall", "Quartz");
    m_db.AddRecord("Quartz", -7, false, false, "q.dat");
    ASSERT_TRUE(Reload());
    ASSERT_EQ(m_index.GetCount(), 3);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Albite", "Bergkristall", "Quartz"}));

    const IndexEntry* first = m_index.GetFirst();
    EXPECT_EQ(first->GetPrev(), nullptr);
    EXPECT_EQ(first->GetRef(), "a.dat");
    EXPECT_EQ(first->GetOffset(), 10);
    EXPECT_TRUE(first->IsAccepted());
    EXPECT_FALSE(first->IsSynonym());
    const IndexEntry* second = first->GetNext();
    EXPECT_TRUE(second->IsSynonym());
    EXPECT_EQ(second->GetRef(), "Quartz");
    EXPECT_EQ(second->GetPrev(), first);
    const IndexEntry* last = second->GetNext();
    EXPECT_EQ(last->GetOffset(), -7);
    EXPECT_FALSE(last->IsAccepted());
    EXPECT_EQ(last->GetNext(), nullptr);
    EXPECT_EQ(last->GetPrev(), second);
}

TEST_F(MineralIndexTest, FindFoldsAccentsIgnoresCaseAndSkipsLeadingSpaces) {
    m_db.AddRecord("\xC6schynite", 0, true, false, "m.dat");
    m_db.AddRecord("Gro\xDF"
                   "ite",
                   0, true, false, "m.dat");
    m_db.AddRecord("Quartz", 0, true, false, "m.dat");
    m_db.AddRecord("R\xF6merite", 0, true, false, "m.dat");
    m_db.AddRecord("Romanechite", 0, true, false, "m.dat");
    m_db.AddRecord("\xC9tain", 0, true, false, "m.dat");
    m_db.AddRecord("3-Quartz", 0, true, false, "m.dat");
    ASSERT_TRUE(Reload());

    struct Case {
        const char* m_pszQuery;
        const char* m_pszFound; // null: nothing found
    };
    // Query and name are compared folded and without regard to case, and the whole name has to
    // match. Leading spaces are skipped, but a tab or a trailing space counts as text. An umlaut
    // folds to its base letter: "r\xFCmerite" becomes "rumerite" and misses, while "R\xD6MERITE"
    // matches "R\xF6merite".
    const Case cases[] = {
        {"quartz", "Quartz"},
        {"QUARTZ", "Quartz"},
        {"  Quartz", "Quartz"},
        {"Quartz ", nullptr},
        {"\tQuartz", nullptr},
        {"Romerite", "R\xF6merite"},
        {"R\xD6MERITE", "R\xF6merite"},
        {"r\xFCmerite", nullptr},
        {"Grossite", "Gro\xDF"
                     "ite"},
        {"Aeschynite", "\xC6schynite"},
        {"\xE6schynite", "\xC6schynite"},
        {"Etain", "\xC9tain"},
        {"3-Quartz", nullptr}, // a name beginning with a digit is never found
        {"", nullptr},
        {"   ", nullptr},
        {"Quar", nullptr},
    };
    for (const Case& c : cases) {
        const IndexEntry* e = m_index.Find(c.m_pszQuery);
        if (c.m_pszFound == nullptr) {
            EXPECT_EQ(e, nullptr) << "query '" << c.m_pszQuery << "'";
        } else {
            ASSERT_NE(e, nullptr) << "query '" << c.m_pszQuery << "'";
            EXPECT_EQ(e->GetName(), c.m_pszFound) << "query '" << c.m_pszQuery << "'";
        }
    }
    // The cast makes the argument a character pointer, so this tests a null pointer and not an
    // empty text.
    EXPECT_EQ(m_index.Find(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(m_index.GetCount(), 7); // the digit entry is loaded and counted all the same
}

TEST_F(MineralIndexTest, LetterSlotsFollowTheHighestKeySeen) {
    // "3" and "!" are keys below 'a'; "\xA9" (©, unfolded) is above 'z' and blocks the rest.
    for (const char* name : {"!bang", "3-Quartz", "Albite", "\xC4girine", "Beryl", "Andradite",
                             "Calcite", "\xA9mark", "Dolomite", "Epidote"}) {
        m_db.AddRecord(name, 0, true, false, "m.dat");
    }
    RecordingProgress progress;
    ASSERT_TRUE(Reload(&progress));
    // After the 0 at the start, a, b and c report 4, 8 and 12. "Andradite" comes after "Beryl", so
    // its key is below the highest seen: it reports nothing and leaves the start of a at "Albite".
    EXPECT_EQ(progress.m_lstPositions, (std::vector<int>{0, 4, 8, 12}));
    EXPECT_EQ(m_index.GetLetterStart('a')->GetName(), "Albite");
    EXPECT_EQ(m_index.GetLetterStart('b')->GetName(), "Beryl");
    EXPECT_EQ(m_index.GetLetterStart('c')->GetName(), "Calcite");
    // By now 0xA9 is the highest key, and d and e are below it, so neither gets a start or a
    // report.
    EXPECT_EQ(m_index.GetLetterStart('d'), nullptr);
    EXPECT_EQ(m_index.GetLetterStart('e'), nullptr);
    // Lookups still find every name that begins with a letter.
    for (const char* name :
         {"Albite", "Agirine", "Andradite", "Beryl", "Calcite", "Dolomite", "Epidote"}) {
        EXPECT_NE(m_index.Find(name), nullptr) << name;
    }
}

TEST_F(MineralIndexTest, ProgressIsZeroThenFourPerLetterUpTo104) {
    std::vector<int> expected{0};
    for (char c = 'A'; c <= 'Z'; ++c) {
        m_db.AddRecord(std::string(1, c) + "ite", 0, true, false, "m.dat");
        m_db.AddRecord(std::string(1, c) + "ite two", 0, true, false, "m.dat");
        // Two records per letter give one report per letter: 4 for A, 8 for B and 104 for Z. A
        // progress display must therefore expect values above 100.
        expected.push_back(4 * (c - 'A' + 1));
    }
    RecordingProgress progress;
    ASSERT_TRUE(Reload(&progress));
    EXPECT_EQ(progress.m_lstPositions, expected);
    EXPECT_EQ(progress.m_lstPositions.size(), 27u);
    EXPECT_EQ(progress.m_lstPositions.back(), 104);
    EXPECT_EQ(m_index.GetCount(), 52);
}

TEST_F(MineralIndexTest, OutOfOrderRecordsAreAllFound) {
    // "Zircon" comes first and makes z the highest key at once, so the later letters get no start
    // of their own. Finding them must not depend on having one; "Zoisite" also lies far from the
    // first z name.
    for (const char* name : {"Zircon", "Albite", "Quartz", "Beryl", "Apatite", "Zoisite"}) {
        m_db.AddRecord(name, 0, true, false, "m.dat");
    }
    ASSERT_TRUE(Reload());
    for (const char* name : {"Zircon", "Albite", "Quartz", "Beryl", "Apatite", "Zoisite"}) {
        const IndexEntry* e = m_index.Find(name);
        ASSERT_NE(e, nullptr) << name;
        EXPECT_EQ(e->GetName(), name);
    }
}

TEST_F(MineralIndexTest, FindReturnsTheFirstMatchFromTheLetterStart) {
    m_db.AddRecord("Beryl", 1, true, false, "m.dat");
    m_db.AddRecord("beryl", 2, true, false, "m.dat");
    ASSERT_TRUE(Reload());
    // Both names are equal once case is ignored; the offset tells which record was returned.
    EXPECT_EQ(m_index.Find("BERYL")->GetOffset(), 1);
}

TEST_F(MineralIndexTest, MissingEmptyAndPartialFiles) {
    RecordingProgress progress;
    EXPECT_FALSE(Reload(&progress)); // no file yet
    // The 0 is reported even though there is no file to load.
    EXPECT_EQ(progress.m_lstPositions, std::vector<int>{0});
    EXPECT_EQ(m_index.GetCount(), 0);
    EXPECT_EQ(m_index.GetFirst(), nullptr);

    // Appending nothing still creates the file, and loading an empty file succeeds, unlike loading
    // a missing one.
    m_db.AppendIndexBytes("");
    EXPECT_TRUE(Reload());
    EXPECT_EQ(m_index.GetCount(), 0);
    EXPECT_EQ(m_index.Find("Quartz"), nullptr);

    m_db.AddRecord("Quartz", 5, true, false, "m.dat");
    m_db.AppendIndexBytes("X"); // 145 bytes: one whole record and a stray byte
    ASSERT_EQ(m_db.IndexBytes().size(), 145u);
    EXPECT_TRUE(Reload());
    EXPECT_EQ(m_index.GetCount(), 1);
    EXPECT_NE(m_index.Find("quartz"), nullptr);

    // The 142 added bytes bring the file to 287, one short of two records of 144, so the count
    // must stay at 1.
    m_db.AppendIndexBytes(std::string(IndexRecord::kSize - 2, 'Y')); // still one short
    EXPECT_TRUE(Reload());
    EXPECT_EQ(m_index.GetCount(), 1);
}

// No byte of the record is NUL, so the name must end after 100 bytes and the reference after 32. A
// reader that looked for a NUL would run the name on into the integers.
TEST_F(MineralIndexTest, FieldsWithoutNulEndAtTheirFieldsEnd) {
    std::string record(IndexRecord::kSize, 'q');
    record.replace(0, 1, "Q");
    m_db.AppendIndexBytes(record);
    ASSERT_TRUE(Reload());
    ASSERT_EQ(m_index.GetCount(), 1);
    EXPECT_EQ(m_index.GetFirst()->GetName(), "Q" + std::string(99, 'q'));
    EXPECT_EQ(m_index.GetFirst()->GetRef(), std::string(32, 'q'));
    EXPECT_NE(m_index.Find("Q" + std::string(99, 'Q')), nullptr);
}

TEST_F(MineralIndexTest, ClearAndReloadStartAfresh) {
    m_db.AddRecord("Albite", 0, true, false, "m.dat");
    m_db.AddRecord("Beryl", 0, true, false, "m.dat");
    ASSERT_TRUE(Reload());
    ASSERT_TRUE(Reload()); // reloading does not add to what was there
    EXPECT_EQ(m_index.GetCount(), 2);

    m_index.Clear();
    EXPECT_EQ(m_index.GetFirst(), nullptr);
    EXPECT_EQ(m_index.GetCount(), 0);
    // The letter starts have to be emptied together with the entries, or they would point to
    // entries that are gone.
    for (char c = 'a'; c <= 'z'; ++c) {
        EXPECT_EQ(m_index.GetLetterStart(c), nullptr) << c;
    }
    EXPECT_EQ(m_index.Find("Albite"), nullptr);
}

TEST_F(MineralIndexTest, OverlongQueriesFindNothing) {
    const std::string name(99, 'a');
    m_db.AddRecord(name, 0, true, false, "m.dat");
    ASSERT_TRUE(Reload());
    EXPECT_NE(m_index.Find(name), nullptr);
    // No entry is that long; what matters is a clear miss, also when folding doubles the length.
    EXPECT_EQ(m_index.Find(std::string(767, 'a')), nullptr);
    // Each \xDF folds to two letters, so 384 of them become 768.
    EXPECT_EQ(m_index.Find(std::string(384, '\xDF')), nullptr);
    EXPECT_EQ(m_index.Find(std::string(100000, 'a')), nullptr);
    // Leading spaces are skipped before length matters, so a query of 1099 characters still finds
    // the name of 99.
    EXPECT_EQ(m_index.Find(std::string(1000, ' ') + name), m_index.GetFirst());
}

TEST_F(MineralIndexTest, LoadFromBytesMatchesTheFileLoad) {
    for (const char* name : {"Albite", "Beryl", "Calcite"}) {
        m_db.AddRecord(name, 0, true, false, "m.dat");
    }
    RecordingProgress progress;
    // The 4 extra bytes are less than a record and must be ignored, as at the end of a file.
    m_index.LoadFromBytes(m_db.IndexBytes() + "tail", &progress);
    EXPECT_EQ(progress.m_lstPositions, (std::vector<int>{0, 4, 8, 12}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Albite", "Beryl", "Calcite"}));
    EXPECT_EQ(m_index.Find("calcite")->GetName(), "Calcite");
}

// Everything a load gives, entry by entry, with the neighbours and letter slots as places.
std::vector<std::string> Describe(const MineralIndex& index) {
    std::vector<std::string> out;
    const IndexEntry* first = index.GetFirst();
    // Places are used because addresses differ between two indexes. Subtracting pointers is
    // defined only within one array, so this relies on the entries lying in one block in list
    // order. In an empty index each pointer is null and gives "-".
    const auto place = [first](const IndexEntry* e) {
        return e == nullptr ? std::string("-") : std::to_string(e - first);
    };
    for (const IndexEntry* e = first; e != nullptr; e = e->GetNext()) {
        out.push_back(std::string(e->GetName()) + "|" + std::string(e->GetRef()) + "|" +
                      std::to_string(e->GetOffset()) + (e->IsAccepted() ? "|acc" : "|") +
                      (e->IsSynonym() ? "|syn|" : "||") + std::string(e->GetFolded()) + "|" +
                      place(e->GetPrev()) + "|" + place(e->GetNext()));
    }
    for (char c = 'a'; c <= 'z'; ++c) {
        out.push_back(std::string(1, c) + " starts at " + place(index.GetLetterStart(c)));
    }
    return out;
}

// A stream is read and decoded in pieces of 256 KiB; reading on past the size given (a file
// that grew, which moves the bytes already decoded) or stopping short of it (a file cut
// short) loads what was there, as the same bytes load in one go.
TEST_F(MineralIndexTest, AStreamLoadedInPiecesLoadsAsItsBytesDo) {
    std::string bytes;
    // 5000 records of 144 bytes make 720000, and a piece of 262144 holds 1820 whole records and 64
    // bytes of the next, so piece ends cut through records.
    for (int i = 0; i < 5000; ++i) {
        IndexRecord r;
        // The letters rise every 199 records, so slots fall on both sides of piece ends.
        const char letter = static_cast<char>('A' + i / 199);
        // Each fifth name starts with \xC4, which folds to A. Once the letters have moved on,
        // these names fall below the highest key and must not disturb the letter starts.
        r.m_strName = (i % 5 == 0 ? "\xC4" : std::string(1, letter)) + "ite " + std::to_string(i);
        r.m_nOffset = i * 3 - 100;
        r.m_bAccepted = i % 2;
        r.m_bSynonym = i % 3 == 0;
        // The references of synonyms run through the lengths 1 to 31.
        r.m_strRef = r.m_bSynonym ? std::string(i % 31 + 1, 'r') : "m.dat";
        r.AppendTo(bytes);
    }
    bytes += "partial";
    RecordingProgress wholeProgress;
    m_index.LoadFromBytes(bytes, &wholeProgress);
    const std::vector<std::string> whole = Describe(m_index);
    ASSERT_EQ(m_index.GetCount(), 5000);
    EXPECT_EQ(m_index.Find("\xE4ITE 10")->GetFolded(), "Aite 10");

    struct Case {
        size_t nExpected;
        size_t nStreamed;
    };
    const size_t all = bytes.size();
    // The first number is the size announced, the second the bytes actually there. 300000 bytes
    // hold 2083 whole records and part of another; 433 bytes hold three and one stray byte.
    const Case cases[] = {
        {all, all},
        {0, all},
        {1000, all},
        {all - 500000, all},
        {all + 1000, all},
        {all, 300000},
        {all, 3 * IndexRecord::kSize + 1},
        {262144, all},
        {all, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nExpected) + " of " + std::to_string(c.nStreamed));
        std::istringstream in(bytes.substr(0, c.nStreamed));
        RecordingProgress progress;
        // m_index still holds the previous case, so each load also has to replace what was there.
        m_index.LoadFromStream(in, c.nExpected, &progress);
        MineralIndex expected;
        RecordingProgress expectedProgress;
        expected.LoadFromBytes(bytes.substr(0, c.nStreamed), &expectedProgress);
        EXPECT_EQ(Describe(m_index), Describe(expected));
        EXPECT_EQ(progress.m_lstPositions, expectedProgress.m_lstPositions);
        if (c.nStreamed == all) {
            EXPECT_EQ(Describe(m_index), whole);
            EXPECT_EQ(progress.m_lstPositions, wholeProgress.m_lstPositions);
        }
    }
}

// The fields are scanned several bytes at a time: every length, with an accent at the last
// place before the NUL and stray bytes after it, keeps its length and its folding.
TEST_F(MineralIndexTest, NamesAndReferencesOfEveryLengthKeepTheirTextAndFolding) {
    std::string bytes;
    for (size_t length = 1; length <= IndexRecord::kMaxNameLength; ++length) {
        IndexRecord r;
        // The name is "B", then letters b, with the accent as its last character: length 3 gives
        // "Bb\xE9". Length 1 has no room for the accent and stays "B".
        r.m_strName = "B" + std::string(length - 1, 'b');
        r.m_strName.back() = length > 1 ? '\xE9' : 'B'; // e acute
        r.m_strRef = std::string(length % IndexRecord::kRefField, 'r');
        std::string record = r.ToBytes();
        // Starting at length + 1 leaves the NUL at position length in place. If the scan went past
        // it, the stray accents would lengthen the name or change its folding.
        for (size_t i = length + 1; i < IndexRecord::kNameField; ++i) {
            record[i] = '\xC9'; // E acute, past the end of the name
        }
        bytes += record;
    }
    m_index.LoadFromBytes(bytes, nullptr);
    ASSERT_EQ(m_index.GetCount(), static_cast<int>(IndexRecord::kMaxNameLength));
    size_t length = 1;
    // The entries come in file order, so length steps along with them and names the length each
    // one must have.
    for (const IndexEntry* e = m_index.GetFirst(); e != nullptr; e = e->GetNext(), ++length) {
        ASSERT_EQ(e->GetName().size(), length);
        EXPECT_EQ(e->GetRef(), std::string(length % IndexRecord::kRefField, 'r')) << length;
        // For length 3, plain is "Bbb"; with its last letter replaced, "Bbe" is the expected
        // folding and "BbE" the query.
        const std::string plain = "B" + std::string(length - 1, length > 1 ? 'b' : 'B');
        EXPECT_EQ(e->GetFolded(), length > 1 ? plain.substr(0, length - 1) + "e" : plain) << length;
        EXPECT_EQ(m_index.Find(length > 1 ? plain.substr(0, length - 1) + "E" : plain), e)
            << length;
    }
}

// Only the first character after folding counts, so \xDF, folded to two letters s, gives 's'.
// Bytes above 127 come back as positive values, which ranks them above 'z', and an empty name
// gives 0.
TEST(MineralIndexLetterKeyTest, FoldsThenLowerCasesAsciiOnly) {
    EXPECT_EQ(MineralIndex::LetterKey("Quartz"), 'q');
    EXPECT_EQ(MineralIndex::LetterKey("\xC4girine"), 'a');
    EXPECT_EQ(MineralIndex::LetterKey("\xDF"), 's');
    EXPECT_EQ(MineralIndex::LetterKey("\xDEorn"), 0xDE); // Þ is neither folded nor lower-cased
    EXPECT_EQ(MineralIndex::LetterKey("3"), '3');
    EXPECT_EQ(MineralIndex::LetterKey(""), 0);
}

} // namespace
