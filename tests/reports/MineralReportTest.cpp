/*
 * Checks the RTF text of mineral reports exactly against strings written out by hand. The fixture
 * puts records into a database in a temporary directory, reloads the index, and passes the entry
 * it finds to BuildMineralReport, or to a MineralReport when a test has to look between its steps.
 * A table of cases covers how the data lines of one entry turn into body fragments. The single
 * tests after it cover whole reports, synonyms, unreadable data and the place where an entry ends.
 * Records have to be added before Load, because that is when the index is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "FixtureDatabase.h"
#include "TempDir.h"
#include "database/MineralEntryReader.h"
#include "database/MineralIndex.h"
#include "reports/MineralBodyWriter.h"
#include "reports/MineralReport.h"

namespace {

// The fixed report frame, spelled out here rather than taken from the code under test.
std::string Prologue(std::string_view title) {
    // The outermost brace opened here is closed by kEpilogue. The text ends in the title's large,
    // bold, centred style, which stays in force until kBodyStart resets it.
    std::string text = "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fnil MS Sans Serif;}"
                       "{\\f1\\fnil\\fcharset2 Symbol;}{\\f2\\fswiss\\fprq2 System;}"
                       "{\\f3\\fnil Times New Roman;}{\\f4\\froman\\fprq2 Times New Roman;}}"
                       "\n{\\colortbl\\red0\\green0\\blue0;}"
                       "\n\\deflang2057\\pard\\plain\\f3\\fs48\\qc\\b ";
    text += title;
    text += "\n\\par\n";
    return text;
}
const std::string kEpilogue = "\n\n\n}";
const std::string kBodyStart = "\\par \\pard\\b0\\plain\\f3\n";

class MineralReportTest : public ::testing::Test {
protected:
    MineralReportTest() : m_db(m_dir), m_cwd(m_dir.Path()) {}

    // Reloads on each call, so records added since the last Load are found.
    const IndexEntry& Load(std::string_view name) {
        m_index.Reload(nullptr);
        const IndexEntry* entry = m_index.Find(name);
        EXPECT_NE(entry, nullptr) << name;
        return *entry;
    }

    // The report of an entry whose data lines are `body`, without prologue and epilogue.
    std::string BodyOf(std::string_view body) {
        m_db.AddMineral("Testite", body);
        // A second entry follows so that Testite ends at an entry line and its last data line is
        // not the last line of the file.
        m_db.AddMineral("Zzzite", "/next entry\n");
        const std::string report = BuildMineralReport(Load("Testite"));
        const std::string prologue = Prologue("Testite");
        EXPECT_EQ(report.substr(0, prologue.size()), prologue);
        // The prologue ends with a line feed and the epilogue begins with one, so a report one
        // character short could pass both comparisons by sharing it. The length check rules that
        // out.
        EXPECT_GE(report.size(), prologue.size() + kEpilogue.size());
        EXPECT_EQ(report.substr(report.size() - kEpilogue.size()), kEpilogue);
        return report.substr(prologue.size(), report.size() - prologue.size() - kEpilogue.size());
    }

    // Declaration order matters: m_db and m_cwd are constructed from m_dir, and since members are
    // destroyed in reverse, the directory object outlives both.
    TempDir m_dir;
    FixtureDatabase m_db;
    ScopedCurrentDir m_cwd;
    MineralIndex m_index;
};

// One input and its expected output. m_szName becomes part of the test name, so it must be unique
// within the table and hold only characters GoogleTest accepts there.
struct FragmentCase {
    const char* m_szName;
    std::string m_strData;
    std::string m_strBody; // after the body-start fragment
};

// GoogleTest finds this by argument-dependent lookup and shows the case name on a failure instead
// of dumping the bytes of the struct.
void PrintTo(const FragmentCase& c, std::ostream* os) {
    *os << c.m_szName;
}

class MineralFragmentTest : public MineralReportTest,
                            public ::testing::WithParamInterface<FragmentCase> {};

TEST_P(MineralFragmentTest, AppendsTheFragmentsOfEachLineKind) {
    EXPECT_EQ(BodyOf(GetParam().m_strData), kBodyStart + GetParam().m_strBody);
}

// The report reserves this room once; a body that outgrew it would be copied as it grows.
TEST_P(MineralFragmentTest, ReservedRoomHoldsTheBody) {
    const std::string body = BodyOf(GetParam().m_strData);
    // BodyOf has already added the records, so the same entry can be loaded again and its lines
    // read directly for the size estimate.
    const IndexEntry& entry = Load("Testite");
    const MineralEntry read = ReadMineralEntry(std::string(entry.GetRef()), entry.GetOffset());
    EXPECT_GE(MineralBodyBytesAtMost(read.m_lstLines) + kBodyStart.size(), body.size());
}

const std::string H = "\\par \\pard\\plain\\f3\\b\\fs22 "; // heading start
// No line break follows this heading, unlike other headings that stand on their own line, because
// each locality brings its own leading \par. Localities are ordered by their comma-separated parts
// from last to first: "Alpha, Namibia" precedes "Tsumeb, Otavi, Namibia" because Namibia ties and
// Alpha sorts before Otavi.
const std::string LOC = "\\par \\pard\\plain\\f3\\b\\fs22 Localities:\\b0   \n";

// Free text leaves its run open, and the next line kind decides the closing: after "Text", a
// heading adds "\n\\par\\fs24 ", data "\\par\n\\par\\fs24 ", a formula "\n\\par\n\\par\\fs24 ",
// localities only "\n\\par", and the end of the entry nothing. Formulas are written character by
// character, with ^ making the next one a small subscript: in "CaCO^3" the letters get \fs24\dn0
// and the 3 gets \fs16\dn5.
INSTANTIATE_TEST_SUITE_P(
    Lines, MineralFragmentTest,
    ::testing::Values(
        FragmentCase{"EntryRightAfterEntryLine", "", ""},
        FragmentCase{"InlineHeadingWithValue", "#Hardness:\n/2.5\n",
                     H + "Hardness:\\b0   2.5\n\\par "},
        FragmentCase{"OwnLineHeadingWithValue", "#Occurrence:\n/In veins\n",
                     H + "Occurrence:\\b0   \n\\par In veins\n\\par "},
        FragmentCase{"SubstringOfInlineListIsInline", "#Crystal\n", H + "Crystal\\b0   "},
        FragmentCase{"EmptySubjectIsInline", "#\n", H + "\\b0   "},
        FragmentCase{"FormulaWithSpaceIsNotInline", "#Formula \n", H + "Formula \\b0   \n\\par "},
        FragmentCase{"HeadingAfterHeadingHasNoClosing", "#Occurrence:\n#Hardness:\n",
                     H + "Occurrence:\\b0   \n\\par " + H + "Hardness:\\b0   "},
        FragmentCase{"FreeTextThenHeading", "Found in veins.\n#Hardness:\n",
                     "\\fs20 Found in veins. \n\\par\\fs24 " + H + "Hardness:\\b0   "},
        FragmentCase{"FreeTextThenData", "Text\n/value\n",
                     "\\fs20 Text \\par\n\\par\\fs24 value\n\\par "},
        FragmentCase{"DataWithoutPendingText", "/a\n/b\n", "a\n\\par b\n\\par "},
        // Heading, data and formula each close the run of text, so what follows them adds
        // no closing fragment of its own.
        FragmentCase{"HeadingEndsTheRunOfText", "Text\n#Occurrence:\n\\O\n",
                     "\\fs20 Text \n\\par\\fs24 " + H +
                         "Occurrence:\\b0   \n\\par \\fs24\\dn0 O\n\\par\\fs24\\dn0 "},
        FragmentCase{"DataEndsTheRunOfText", "Text\n/value\n#Hardness:\n",
                     "\\fs20 Text \\par\n\\par\\fs24 value\n\\par " + H + "Hardness:\\b0   "},
        FragmentCase{"FormulaEndsTheRunOfText", "Text\n\\O\n/value\n",
                     "\\fs20 Text \n\\par\n\\par\\fs24 \\fs24\\dn0 O\n\\par\\fs24\\dn0 "
                     "value\n\\par "},
        FragmentCase{"LocalitiesAfterDataHaveNoClosing", "Text\n/value\n#Localities:\n/Mine\n",
                     "\\fs20 Text \\par\n\\par\\fs24 value\n\\par " + LOC + "\\par\\fs24 Mine"},
        FragmentCase{"FreeTextThenFormula", "Text\n\\Cu^2O\n",
                     "\\fs20 Text \n\\par\n\\par\\fs24 \\fs24\\dn0 C\\fs24\\dn0 u\\fs16\\dn5 2"
                     "\\fs24\\dn0 O\n\\par\\fs24\\dn0 "},
        FragmentCase{"FormulaLine", "\\CaCO^3\n",
                     "\\fs24\\dn0 C\\fs24\\dn0 a\\fs24\\dn0 C\\fs24\\dn0 O\\fs16\\dn5 3"
                     "\n\\par\\fs24\\dn0 "},
        FragmentCase{"BareBackslashFormula", "\\\n", "\n\\par\\fs24\\dn0 "},
        FragmentCase{"FreeTextRunsStayOpen", "One\n\nTwo\n", "\\fs20 One \\fs20  \\fs20 Two "},
        FragmentCase{"RtfInDataIsNotEscaped", "A {\\i italic} word\n",
                     "\\fs20 A {\\i italic} word "},
        FragmentCase{"CarriageReturnsDropped", "#Hard\rness:\r\n/2\r\n",
                     H + "Hardness:\\b0   2\n\\par "},
        FragmentCase{"LocalitiesWithoutLocalitiesAddNothing", "Text\n#Localities:\nnote\n\n",
                     "\\fs20 Text \n\\par"},
        FragmentCase{"LocalitiesAfterText", "Text\n#Localities:\n/Mine, Country\n",
                     "\\fs20 Text \n\\par" + LOC + "\\par\\fs24 Mine, Country"},
        FragmentCase{"LocalitiesAfterHeading", "#Occurrence:\n#Localities:\n/Mine, Country\n",
                     H + "Occurrence:\\b0   \n\\par " + LOC + "\\par\\fs24 Mine, Country"},
        FragmentCase{"LocalitiesWithTrailingSpaceIsAHeading", "#Localities: \n/Mine\n",
                     H + "Localities: \\b0   \n\\par Mine\n\\par "},
        FragmentCase{"CommentsUnderTheirLocality",
                     "#Localities:\nignored comment\n/Mine, A\n#first\n\n\\second\n/Pit, B\n",
                     LOC + "\\par\\fs24 Mine, A\\par\n\\fs20 #first \\fs20 \\second \\par\n"
                           "\\par\\fs24 Pit, B"},
        FragmentCase{"LocalitiesSortedByReversedName",
                     "#Localities:\n/Tsumeb, Otavi, Namibia\n/Mina, Chile\n/Berg, Austria\n"
                     "/Alpha, Namibia\n",
                     LOC + "\\par\\fs24 Berg, Austria\\par\\fs24 Mina, Chile"
                           "\\par\\fs24 Alpha, Namibia\\par\\fs24 Tsumeb, Otavi, Namibia"},
        FragmentCase{"SortIgnoresCaseAndKeepsFileOrderForEqualKeys",
                     "#Localities:\n/mine, b\n/Mine, B\n/MINE, a\n/mine, B\n",
                     LOC + "\\par\\fs24 MINE, a\\par\\fs24 mine, b\\par\\fs24 Mine, B"
                           "\\par\\fs24 mine, B"}),
    [](const ::testing::TestParamInfo<FragmentCase>& info) { return info.param.m_szName; });

TEST_F(MineralReportTest, WholeReportOfASmallEntry) {
    // The hex escape stops at the m, which is no hex digit. The entry is looked up with a plain o,
    // yet the title keeps the stored byte.
    m_db.AddMineral("R\xF6merite", "#Formula:\n\\Fe^2\n#Colour:\n/Rust brown\n");
    const std::string report = BuildMineralReport(Load("Romerite"));
    EXPECT_EQ(report, Prologue("R\xF6merite") + kBodyStart + H +
                          "Formula:\\b0   \\fs24\\dn0 F\\fs24\\dn0 e"
                          "\\fs16\\dn5 2\n\\par\\fs24\\dn0 " +
                          H + "Colour:\\b0   Rust brown\n\\par " + kEpilogue);
}

// Lines below a locality can become comments on it, so reading past the next entry line would risk
// showing "Beta text" under "Mine, A".
TEST_F(MineralReportTest, EntryEndsAtTheNextEntryLineInsideLocalities) {
    m_db.AddMineral("Alpha", "#Localities:\n/Mine, A\n");
    m_db.AddMineral("Beta", "Beta text\n");
    EXPECT_EQ(BuildMineralReport(Load("Alpha")),
              Prologue("Alpha") + kBodyStart + LOC + "\\par\\fs24 Mine, A" + kEpilogue);
}

// Calcite itself is never added, so its name can only come from the synonym's own record.
TEST_F(MineralReportTest, SynonymNamesItsMineralWithoutOpeningAFile) {
    m_db.AddSynonym("Calcspar", "Calcite");
    bool bCalled = false;
    MineralReport report(Load("Calcspar"));
    report.AppendBody([&bCalled] { bCalled = true; });
    EXPECT_EQ(report.Finish(),
              Prologue("Calcspar") + kBodyStart + "A synonym of Calcite" + kEpilogue);
    // The wait dialog of a synonym stays up until the end.
    EXPECT_FALSE(bCalled);
}

// Only an index record is added, with no data behind it. kBodyStart is absent from the expected
// text, so the message keeps the title's formatting, and the callback still runs exactly once.
TEST_F(MineralReportTest, MissingDataFileGivesTheErrorTextInTheTitleStyle) {
    m_db.AddRecord("Lostite", 0, true, false, "missing.dat");
    int nCalls = 0;
    MineralReport report(Load("Lostite"));
    report.AppendBody([&nCalls] { ++nCalls; });
    EXPECT_EQ(nCalls, 1);
    EXPECT_EQ(report.Finish(),
              Prologue("Lostite") + "Internal Error Unable to read file missing.dat" + kEpilogue);
}

TEST_F(MineralReportTest, CallbackRunsOnceTheBodyIsReadAndBeforeTheEpilogue) {
    m_db.AddMineral("Testite", "Some text\n");
    MineralReport report(Load("Testite"));
    EXPECT_EQ(report.GetText(), Prologue("Testite"));
    std::string seen;
    // Copies the text at the moment of the callback, so the later comparison proves that Finish
    // adds the epilogue and nothing else.
    report.AppendBody([&] { seen = report.GetText(); });
    EXPECT_EQ(seen, Prologue("Testite") + kBodyStart + "\\fs20 Some text ");
    EXPECT_EQ(report.Finish(), seen + kEpilogue);
}

// Alpha makes sure the data file exists, so this is not the missing-file case: reading yields no
// lines, and the body start appears without an error text.
TEST_F(MineralReportTest, OffsetPastTheEndGivesTitleAndBodyStartOnly) {
    m_db.AddMineral("Alpha", "/a\n");
    m_db.AddRecord("Beyond", 100000, true, false, FixtureDatabase::kDefaultDataFile);
    EXPECT_EQ(BuildMineralReport(Load("Beyond")), Prologue("Beyond") + kBodyStart + kEpilogue);
}

// Builds the entry directly because BodyOf would add another one behind it, and "/lost" would no
// longer be the end of the file. The unterminated line is dropped while "/kept" is still written
// in full.
TEST_F(MineralReportTest, LastEntryEndsBeforeAFinalLineWithoutLineFeed) {
    m_db.AddMineral("Alpha", "/kept\n/lost");
    EXPECT_EQ(BuildMineralReport(Load("Alpha")),
              Prologue("Alpha") + kBodyStart + "kept\n\\par " + kEpilogue);
}

// The two entries differ in their text, so reading Beta from the default file could not produce
// the expected body.
TEST_F(MineralReportTest, EntriesInOtherFilesAreReadFromTheirOwnFile) {
    m_db.AddMineral("Alpha", "/in first\n");
    m_db.AddMineral("Beta", "/in second\n", true, "second.dat");
    EXPECT_EQ(BuildMineralReport(Load("Beta")),
              Prologue("Beta") + kBodyStart + "in second\n\\par " + kEpilogue);
}

} // namespace
