/*
 * Checks the RTF text built from a locality search, byte for byte. The fixture writes a small
 * database into a temporary directory and makes that the current one; each test adds localities,
 * and Build reloads the mineral index and runs the search and the report in one call. Expected
 * reports are put together from the prologue, one Group per locality, kFirst before its first
 * mineral, and the epilogue. Messages land in RecordingMessages, where the failure cases read
 * them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FixtureDatabase.h"
#include "RecordingMessages.h"
#include "TempDir.h"
#include "database/MineralIndex.h"
#include "reports/LocalitySearchReport.h"

namespace {

using Shown = RecordingMessages::Shown;

// Report text is compared whole, so any change to the fonts, the title or the line breaks has to
// be made here as well.
const std::string kPrologue =
    "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fnil MS Sans Serif;}"
    "{\\f1\\fnil\\fcharset2 Symbol;}{\\f2\\fswiss\\fprq2 System;}"
    "{\\f3\\fnil Times New Roman;}{\\f4\\froman\\fprq2 Times New Roman;}}"
    "\n{\\colortbl\\red0\\green0\\blue0;}"
    "\n\\deflang2057\\pard\\plain\\f3\\fs48\\qc\\b Orvane Locality Search\n\\par\n"
    "\\par \\pard\\b0\\plain\\f3\n";
const std::string kEpilogue = "\n\n\n}";

std::string Group(const std::string& name) {
    return "\n\n\\par\\par\\b\\fs26 " + name + "\n";
}
// Stands before the first mineral printed in a group. A group whose minerals are all unknown has a
// heading but not this.
const std::string kFirst = "\n\\par\\b0\\fs20";

class LocalitySearchReportTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the directory exists before the
    // database and the current directory use it, and it is destroyed after both.
    LocalitySearchReportTest() : m_db(m_dir), m_cwd(m_dir.Path()) {
        // Minerals added with true are printed upright. Those added with false, and synonyms,
        // appear in italics between quotes.
        m_db.AddMineral("Adamite", "/a\n", true);
        m_db.AddMineral("Azurite", "/a\n", true);
        m_db.AddMineral("Cuprian Adamite", "/v\n", false);
        m_db.AddSynonym("Chessylite", "Azurite");
        m_db.AddMineral("Mimetite", "/m\n", true);
    }

    std::optional<std::string> Build(std::string_view text) {
        // The index is loaded here and not in the constructor, because a test may add minerals of
        // its own first.
        m_index.Reload(nullptr);
        return BuildLocalitySearchReport(text, m_index, m_messages);
    }

    TempDir m_dir;
    FixtureDatabase m_db;
    ScopedCurrentDir m_cwd;
    MineralIndex m_index;
    RecordingMessages m_messages;
};

TEST_F(LocalitySearchReportTest, GroupsByReversedLocalityWithTheirMinerals) {
    m_db.AddLocality("Namibia, Otavi, Tsumeb", "Mimetite");
    m_db.AddLocality("Mexico, Durango, Ojuela", "Adamite");
    m_db.AddLocality("Namibia, Otavi, Tsumeb", "Azurite", true);
    m_db.AddLocality("Namibia, Otavi, Tsumeb", "Chessylite");
    // Unknownite is not in the index, so it is left out of the Tsumeb group without a trace.
    m_db.AddLocality("Namibia, Otavi, Tsumeb", "Unknownite");
    m_db.AddLocality("Namibia, Otavi, Tsumeb", "Cuprian Adamite", true);
    // The same pair a second time: repeats are not merged, and Adamite is printed twice.
    m_db.AddLocality("Mexico, Durango, Ojuela", "Adamite");
    // The report prints the name as the locality line spells it, in lower case, though the index
    // has capitals.
    m_db.AddLocality("Mexico, Durango, Ojuela", "cuprian adamite");
    // Its one mineral is unknown, yet the locality still gets its heading.
    m_db.AddLocality("Mexico, Durango, Nowhere", "Unknownite");
    // Each locality above contains a "u", in Durango or in Tsumeb, so this takes every line.
    const auto report = Build("u");
    ASSERT_TRUE(report.has_value());
    // Sorted by locality as written, then mineral: Mexico..., then Namibia...
    EXPECT_EQ(*report, kPrologue + Group("Nowhere, Durango, Mexico") +
                           Group("Ojuela, Durango, Mexico") + kFirst +
                           "Adamite, Adamite, "
                           "\\i'cuprian adamite '\\i0" +
                           Group("Tsumeb, Otavi, Namibia") + kFirst +
                           "?Azurite, "
                           "\\i'Chessylite '\\i0, ?\\i'Cuprian Adamite '\\i0, Mimetite" +
                           kEpilogue);
    EXPECT_TRUE(m_messages.m_lstShown.empty());
}

TEST_F(LocalitySearchReportTest, LocalitiesDifferingInCaseShareOneGroup) {
    // This spelling sorts first, since Adamite comes before Azurite once case is ignored, and so
    // it provides the heading.
    m_db.AddLocality("Chile, Mina", "Adamite");
    m_db.AddLocality("CHILE, MINA", "Azurite");
    const auto report = Build("mina");
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(*report, kPrologue + Group("Mina, Chile") + kFirst + "Adamite, Azurite" + kEpilogue);
}

TEST_F(LocalitySearchReportTest, UnknownMineralsAddNeitherSeparatorNorMark) {
    // Sorts ahead of Adamite, so an unknown name stands first in the group as well as between two
    // known ones. Both are uncertain, which would leave a stray "?" if the mark were written
    // before the lookup.
    m_db.AddLocality("Chile, Mina", "Aaa unknown", true);
    m_db.AddLocality("Chile, Mina", "Adamite");
    m_db.AddLocality("Chile, Mina", "Bbb unknown", true);
    m_db.AddLocality("Chile, Mina", "Cuprian Adamite");
    const auto report = Build("mina");
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(*report, kPrologue + Group("Mina, Chile") + kFirst +
                           "Adamite, \\i'Cuprian Adamite '\\i0" + kEpilogue);
}

TEST_F(LocalitySearchReportTest, NamesAlikeAtBothEndsAreStillTwoNames) {
    // Long names that differ only in the middle, and short ones that differ anywhere.
    m_db.AddMineral("Abcdefgh-one-Stuvwxyz", "/x\n", true);
    // Differs from Abce in the last letter alone, and is also the beginning of the longer names.
    m_db.AddMineral("Abcd", "/x\n", false);
    m_db.AddLocality("Chile, Mina", "Abcdefgh-one-Stuvwxyz");
    m_db.AddLocality("Chile, Mina", "Abcdefgh-two-Stuvwxyz");
    m_db.AddLocality("Chile, Mina", "Abce");
    m_db.AddLocality("Chile, Mina", "Abcd");
    const auto report = Build("mina");
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(*report, kPrologue + Group("Mina, Chile") + kFirst +
                           "\\i'Abcd '\\i0, Abcdefgh-one-Stuvwxyz" + kEpilogue);
}

TEST_F(LocalitySearchReportTest, AFirstMatchWithAnEmptyLocalityGetsNoHeading) {
    // The group in hand starts empty, so an empty locality does not change it.
    m_db.AppendLocalityBytes(" \\Adamite\n");
    // A bare star is needed, as an empty locality has no letters to search for.
    const auto report = Build("*");
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(*report, kPrologue + kFirst + "Adamite" + kEpilogue);
}

TEST_F(LocalitySearchReportTest, NothingFoundShowsSorry) {
    m_db.AddLocality("Chile, Mina", "Adamite");
    EXPECT_FALSE(Build("tsumeb").has_value());
    EXPECT_EQ(m_messages.m_lstShown,
              (std::vector<Shown>{
                  {"No localities found matching text entered", "Sorry!", MessageIcon::None}}));
}

TEST_F(LocalitySearchReportTest, MissingIndexShowsBothMessagesInOrder) {
    // No locality has been added, so there is no index file. The search reports that and comes
    // back empty, which then brings up the second message.
    EXPECT_FALSE(Build("tsumeb").has_value());
    EXPECT_EQ(
        m_messages.m_lstShown,
        (std::vector<Shown>{
            {"Cannot open global locality index (global.loc)", "Error!", MessageIcon::Warning},
            {"No localities found matching text entered", "Sorry!", MessageIcon::None}}));
}

TEST_F(LocalitySearchReportTest, StepsLetTheDocumentWorkInBetween) {
    m_db.AddLocality("Chile, Mina", "Adamite");
    m_index.Reload(nullptr);
    LocalityMatches matches;
    // The match is made by hand, so the report is driven here without a search.
    matches.Add("Chile, Mina", "Adamite", false);
    LocalitySearchReport report;
    // The text available at once is the prologue without its last line, which has to be added for
    // the comparison; that line is in the finished report.
    EXPECT_EQ(report.GetText() + "\\par \\pard\\b0\\plain\\f3\n", kPrologue);
    report.AppendMatches(matches, m_index);
    EXPECT_EQ(report.Finish(), kPrologue + Group("Mina, Chile") + kFirst + "Adamite" + kEpilogue);
}

} // namespace
