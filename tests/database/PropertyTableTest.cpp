/*
 * Checks the binary property table and the range text that goes into it. Fixture data is encoded,
 * loaded and compared field by field; then damaged, shortened and lengthened bytes must be refused
 * with a message. Damage is done to the fixture before encoding, so it reaches the loader inside
 * otherwise well-formed bytes. The range cases at the end go through the parser and formatter
 * alone, without a table.
 */
#include "database/PropertyTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PropertyFixture.h"
#include "TempDir.h"

namespace {

TEST(PropertyTableTest, ReadsBackWhatWasWritten) {
    PropertyFixture fixture;
    // The fixture leaves this flag unset, so without this line the round trip would not show that
    // a set flag survives.
    fixture.m_lstRecords[0].m_bGravityCalculated = true;
    PropertyTable table;
    std::string error;
    ASSERT_TRUE(
        table.LoadFromBytes(EncodePropertyTable(fixture.m_lstTerms, fixture.m_lstRecords), error))
        << error;
    // Both sizes are fatal checks, since the loop uses the fixture's indexes on the loaded table.
    ASSERT_EQ(table.Records().size(), fixture.m_lstRecords.size());
    ASSERT_EQ(table.Terms().size(), fixture.m_lstTerms.size());
    for (size_t i = 0; i < fixture.m_lstRecords.size(); ++i) {
        const MineralProperties& want = fixture.m_lstRecords[i];
        const MineralProperties& got = table.Records()[i];
        SCOPED_TRACE(want.m_strName);
        EXPECT_EQ(got.m_strName, want.m_strName);
        EXPECT_EQ(got.m_nSystem, want.m_nSystem);
        EXPECT_EQ(FormatPropertyRange(got.m_hardness), FormatPropertyRange(want.m_hardness));
        EXPECT_EQ(FormatPropertyRange(got.m_gravity), FormatPropertyRange(want.m_gravity));
        EXPECT_EQ(got.m_bGravityCalculated, want.m_bGravityCalculated);
        EXPECT_EQ(got.m_bHasFormula, want.m_bHasFormula);
        EXPECT_EQ(got.m_elements, want.m_elements);
        EXPECT_EQ(got.m_lstElementSets, want.m_lstElementSets);
        EXPECT_EQ(got.m_lstTerms, want.m_lstTerms);
    }
    // Ranks follow the names without accents: Bornite, Calcite, Chalcopyrite, Étainite, ...
    EXPECT_EQ(table.NameRank(2), 0U);
    // Record 6 is \xC9tainite. Compared by raw bytes, \xC9 would come after all the plain capitals
    // and put it last, at rank 6.
    EXPECT_EQ(table.NameRank(6), 3U);
    // Chalcopyrite: a streak, a lustre and a colour; Unknownite none.
    EXPECT_EQ(table.Summaries()[0].m_nTermKinds, 0b0111);
    EXPECT_EQ(table.Summaries()[4].m_nTermKinds, 0);
    EXPECT_TRUE(table.Summaries()[0].m_bKnowsElements);
    EXPECT_FALSE(table.Summaries()[6].m_bKnowsElements); // no formula
}

// One way to spoil a good fixture; the function changes it in place before it is encoded.
struct DamageCase {
    const char* m_pszWhat;
    std::function<void(PropertyFixture&)> m_damage;
};

// The element cases use the bit number as the atomic number. Calcite has no element 92, so an
// option set holding it goes beyond the formula. Bit 60 of the second word is 64 + 60 = 124, past
// 118, and bit 0 matches no element because numbering starts at 1.
const DamageCase s_aDamage[] = {
    {"an empty name", [](PropertyFixture& f) { f.m_lstRecords[0].m_strName.clear(); }},
    {"a name past 99 bytes",
     [](PropertyFixture& f) { f.m_lstRecords[0].m_strName.assign(100, 'a'); }},
    {"a range backwards",
     [](PropertyFixture& f) {
         f.m_lstRecords[1].m_hardness = PropertyRange{true, 4000, 3000};
     }},
    {"a crystal system out of range",
     [](PropertyFixture& f) { f.m_lstRecords[1].m_nSystem = static_cast<CrystalSystem>(9); }},
    {"a term id past the terms",
     [](PropertyFixture& f) { f.m_lstRecords[1].m_lstTerms.push_back(99); }},
    {"a term kind out of range",
     [](PropertyFixture& f) { f.m_lstTerms[0].m_nKind = static_cast<TermKind>(4); }},
    {"an empty term", [](PropertyFixture& f) { f.m_lstTerms[0].m_strText.clear(); }},
    {"an element set beyond the formula",
     [](PropertyFixture& f) { f.m_lstRecords[1].m_lstElementSets[0].Add(92); }},
    {"a bit past element 118",
     [](PropertyFixture& f) { f.m_lstRecords[1].m_elements = ElementSet(0, uint64_t{1} << 60); }},
    {"bit 0", [](PropertyFixture& f) { f.m_lstRecords[1].m_elements = ElementSet(1, 0); }},
};

TEST(PropertyTableTest, RefusesDamagedTables) {
    for (const DamageCase& c : s_aDamage) {
        SCOPED_TRACE(c.m_pszWhat);
        // Built anew for each case, so one kind of damage cannot hide another.
        PropertyFixture fixture;
        c.m_damage(fixture);
        PropertyTable table;
        std::string error;
        EXPECT_FALSE(table.LoadFromBytes(
            EncodePropertyTable(fixture.m_lstTerms, fixture.m_lstRecords), error));
        // The message must give a byte position, and the refused table must hold no records.
        EXPECT_NE(error.find("(byte "), std::string::npos) << error;
        EXPECT_TRUE(table.Records().empty());
    }
}

TEST(PropertyTableTest, RefusesEveryCutAndAnyTrailingByte) {
    PropertyFixture fixture;
    const std::string bytes = EncodePropertyTable(fixture.m_lstTerms, fixture.m_lstRecords);
    PropertyTable table;
    std::string error;
    // Lengths run from 0 to one byte short of the whole, so a cut between two records is refused
    // as well as one inside a record.
    for (size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_FALSE(table.LoadFromBytes(bytes.substr(0, size), error)) << size;
    }
    // Adds a single zero character, not an empty string. The reported position equals the old
    // size, which is the offset of the extra byte.
    EXPECT_FALSE(table.LoadFromBytes(bytes + '\0', error));
    EXPECT_EQ(error, "bytes after the last record (byte " + std::to_string(bytes.size()) + ")");
    std::string wrongMagic = bytes;
    // Spoils one byte of the leading mark; the message then has no byte position, unlike those for
    // damaged content.
    wrongMagic[6] = '2';
    EXPECT_FALSE(table.LoadFromBytes(wrongMagic, error));
    EXPECT_EQ(error, "not a property table");
}

TEST(PropertyTableTest, ReportsAMissingFile) {
    TempDir dir;
    PropertyTable table;
    std::string error;
    // The directory is new and empty, so opening fails; the message names the file without its
    // directory.
    EXPECT_FALSE(table.Load(dir.Path(), error));
    EXPECT_EQ(error, "cannot open the property table winorv32.prp");
}

struct RangeCase {
    const char* m_pszText;
    bool m_bOk;
    const char* m_pszFormatted;
    bool m_bCalculated;
};

// 65.535 is 65535 thousandths, the largest number 16 bits can hold, so 65.536 is refused, as is a
// fourth decimal. Dash literals are split so that the digit after the escape is not read as part
// of it.
const RangeCase s_aRanges[] = {
    {"3", true, "3", false},
    {"5.5\xE2\x80\x93"
     "6",
     true, "5.5-6", false}, // en dash, UTF-8
    {"5.5\x96"
     "6",
     true, "5.5-6", false}, // en dash, Windows-1252
    {"2.6 - 2.8", true, "2.6-2.8", false},
    {"9.867 (calc.)", true, "9.867", true},
    {"7.08\xE2\x80\x93"
     "7.12 (calc.)",
     true, "7.08-7.12", true},
    {".5", true, "0.5", false},
    {"65.535", true, "65.535", false},
    {"65.536", false, "", false},
    {"4-3", false, "", false},
    {"3.", false, "", false},
    {"1.2345", false, "", false},
    {"-3", false, "", false},
    {"3-", false, "", false},
    {"hard", false, "", false},
    {"", false, "", false},
};

TEST(PropertyTableTest, RangesAsTheSourceAndTheCommandLineWriteThem) {
    for (const RangeCase& c : s_aRanges) {
        SCOPED_TRACE(c.m_pszText);
        PropertyRange range;
        bool calculated = false;
        EXPECT_EQ(ParsePropertyRange(c.m_pszText, range, calculated), c.m_bOk);
        // After a refusal the range and the flag are not looked at, so those columns are fillers
        // in the failing rows.
        if (c.m_bOk) {
            EXPECT_EQ(FormatPropertyRange(range), c.m_pszFormatted);
            EXPECT_EQ(calculated, c.m_bCalculated);
        }
    }
}

} // namespace
