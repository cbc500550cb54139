// `orvane search` on a database compiled from a small source by `orvane build-db`.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CliRun.h"
#include "TempDir.h"

namespace {

// The gaps matter as much as the values. Covellite has only a formula, and Bornite lacks streak
// and specific gravity, which gives the "no ... given" counts expected below. Filling a gap or
// adding a species changes those counts and the listed names.
constexpr std::string_view kMinerals = "Name: Chalcopyrite\n"
                                       "Status: species\n"
                                       "Formula: CuFeS_2_\n"
                                       "CrystalSystem: Tetragonal\n"
                                       "Streak: Greenish black\n"
                                       "Lustre: Metallic\n"
                                       "Hardness: 3.5–4\n"
                                       "SpecificGravity: 4.1–4.3\n"
                                       "\n"
                                       "Name: Calcite\n"
                                       "Status: species\n"
                                       "Formula: Ca(CO_3_)\n"
                                       "CrystalSystem: Trigonal\n"
                                       "Streak: White\n"
                                       "Lustre: Vitreous, pearly\n"
                                       "Hardness: 3\n"
                                       "SpecificGravity: 2.71\n"
                                       "\n"
                                       "Name: Covellite\n"
                                       "Status: species\n"
                                       "Formula: CuS\n"
                                       "\n"
                                       "Name: Römerite\n"
                                       "Status: species\n"
                                       "Formula: Fe^2+^Fe^3+^_2_(SO_4_)_4_·14H_2_O\n"
                                       "CrystalSystem: Triclinic\n"
                                       "Streak: White\n"
                                       "Lustre: Vitreous\n"
                                       "Hardness: 3–3.5\n"
                                       "SpecificGravity: 2.15–2.17\n"
                                       "\n"
                                       "Name: Bornite\n"
                                       "Status: species\n"
                                       "Formula: Cu_5_FeS_4_\n"
                                       "CrystalSystem: Orthorhombic\n"
                                       "Lustre: Metallic\n"
                                       "Hardness: 3\n"
                                       "\n"
                                       "Name: Peacock ore\n"
                                       "Status: variety\n"
                                       "VarietyOf: Bornite\n"
                                       "Formula: Cu_5_FeS_4_\n";

// Each test compiles kMinerals into a new database and then searches it, so a failure in build-db
// shows up here too.
class SearchCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir.WriteFile("src/minerals/all.txt", kMinerals);
        // Both paths are relative to m_dir, the child's working folder. The build must succeed
        // before any search; a failed ASSERT in SetUp makes GoogleTest skip the test body.
        const CliRun built = RunOrvane(m_dir.Path(), {"build-db", "src", "db"});
        ASSERT_EQ(built.m_nStatus, 0) << built.m_strErr;
    }

    // Takes the arguments by value because it puts the command name in front: {"--sg", "9-10"}
    // runs as `orvane search --sg 9-10` inside the compiled db folder.
    CliRun Search(std::vector<std::string> args) {
        args.insert(args.begin(), "search");
        return RunOrvane(m_dir.Path() / "db", args);
    }

    TempDir m_dir;
};

TEST_F(SearchCommandTest, ListsTheMatchesAndSaysWhatIsUnknown) {
    struct Case {
        std::vector<std::string> m_lstArgs;
        int m_nStatus;
        std::string m_strOut;
        std::string m_strErr;
    };
    // A species counts as unknown only if it fails none of the conditions it has data for. In the
    // specific gravity, streak and lustre case, Covellite lacks all three and adds 1 to each
    // count; Bornite lacks two, but its metallic lustre rules it out. --unknown lists such species
    // in place of the matches, with the same summary. Finding no match gives status 1, though the
    // summary is still written.
    const Case cases[] = {
        {{"--elements", "Cu,S", "--only", "Cu,Fe,S", "--system", "tetragonal"},
         0,
         "Chalcopyrite\n",
         "orvane: search: 1 match, 1 with no crystal system given\n"},
        {{"--elements=cu,s", "--unknown", "--system=Tetragonal,cubic"},
         0,
         "Covellite\n",
         "orvane: search: 1 match, 1 with no crystal system given\n"},
        // Only species are searched; the variety with the same formula is not listed.
        {{"--any", "Fe", "--without", "O"},
         0,
         "Bornite\nChalcopyrite\n",
         "orvane: search: 2 matches\n"},
        {{"--only", "Fe,S", "--allow-ho"}, 0, "R\xC3\xB6merite\n", "orvane: search: 1 match\n"},
        // Inside the range first, then those that only overlap it.
        {{"--hardness", "3-3.5"},
         0,
         "Bornite\nCalcite\nR\xC3\xB6merite\nChalcopyrite\n",
         "orvane: search: 4 matches, 1 with no hardness given\n"},
        {{"--sg", "2.6-2.8", "--streak", "white", "--lustre", "vitreous"},
         0,
         "Calcite\n",
         "orvane: search: 1 match, 1 with no specific gravity given, 1 with no streak given, 1 "
         "with no lustre given\n"},
        {{"--streak", "black,grey"},
         0,
         "Chalcopyrite\n",
         "orvane: search: 1 match, 2 with no streak given\n"},
        {{"--sg", "9-10"}, 1, "", "orvane: search: 0 matches, 2 with no specific gravity given\n"},
    };
    for (const Case& c : cases) {
        // Names the case in any failure message; front() is valid because every case here has at
        // least one argument.
        SCOPED_TRACE(c.m_lstArgs.front());
        const CliRun run = Search(c.m_lstArgs);
        EXPECT_EQ(run.m_nStatus, c.m_nStatus);
        EXPECT_EQ(run.m_strOut, c.m_strOut);
        EXPECT_EQ(run.m_strErr, c.m_strErr);
    }
}

TEST_F(SearchCommandTest, SimilarListsBestFirstWithTheScore) {
    // The same conditions give only Calcite in the plain search above; with --similar, species
    // that meet just some of them are listed too.
    const CliRun run = Search({"--hardness", "3-3.5", "--sg", "2.6-2.8", "--streak", "white",
                               "--lustre", "vitreous", "--similar"});
    EXPECT_EQ(run.m_nStatus, 0) << run.m_strErr;
    // Calcite fits all four; Römerite misses the density; the metallic ones fit the hardness.
    EXPECT_EQ(run.m_strOut.substr(0, run.m_strOut.find('\n', 0) + 1), " 99  Calcite\n");
    // The two spaces are the gap between score and name, so this finds Römerite as a result line
    // whatever its score.
    EXPECT_NE(run.m_strOut.find("  R\xC3\xB6merite\n"), std::string::npos);
    // Römerite meets three conditions: hardness, streak and lustre. Bornite meets only hardness,
    // so it must come later.
    EXPECT_LT(run.m_strOut.find("R\xC3\xB6merite"), run.m_strOut.find("Bornite"));
    // Covellite has none of the four properties, so nothing about it can be scored and it is left
    // out.
    EXPECT_EQ(run.m_strOut.find("Covellite"), std::string::npos);
}

TEST_F(SearchCommandTest, TsvAndJsonCarryTheProperties) {
    // Bornite and Chalcopyrite are the only species holding both elements; Peacock ore has
    // Bornite's formula but is a variety.
    const CliRun tsv = Search({"--elements", "Cu,Fe", "--format", "tsv"});
    EXPECT_EQ(tsv.m_nStatus, 0) << tsv.m_strErr;
    // Elements come in order of atomic number, not formula order: S 16, Fe 26, Cu 29. A missing
    // property leaves an empty cell, so the tabs still line up. The en dash of the source range
    // becomes a plain hyphen, and lustre and streak turn lower case.
    EXPECT_EQ(tsv.m_strOut,
              "name\tcrystal system\thardness\tspecific gravity\telements\tcolour\tstreak\tlustre\t"
              "diaphaneity\n"
              "Bornite\tOrthorhombic\t3\t\tS,Fe,Cu\t\t\tmetallic\t\n"
              "Chalcopyrite\tTetragonal\t3.5-4\t4.1-4.3\tS,Fe,Cu\t\tgreenish black\tmetallic\t\n");

    // In JSON the summary and the unknown counts are part of the object, so stderr stays empty.
    // The 2 without a streak are Covellite and Bornite.
    const CliRun json = Search({"--streak", "white", "--format=json"});
    EXPECT_EQ(json.m_nStatus, 0) << json.m_strErr;
    EXPECT_EQ(json.m_strErr, "");
    // The whole text is compared, so key order, spacing and line breaks count. A term property
    // with no data is an empty array, such as colour here, not a missing key.
    EXPECT_EQ(json.m_strOut,
              "{\"summary\": \"2 matches, 2 with no streak given\", \"matches\": 2, \"unknown\": "
              "{\"streak\": 2}, \"results\": [\n"
              "  {\"name\": \"Calcite\", \"exact\": true, \"crystal_system\": \"Trigonal\", "
              "\"hardness\": \"3\", \"specific_gravity\": \"2.71\", \"elements\": [\"C\", \"O\", "
              "\"Ca\"], \"colour\": [], \"streak\": [\"white\"], \"lustre\": [\"vitreous\", "
              "\"pearly\"], \"diaphaneity\": []},\n"
              "  {\"name\": \"R\xC3\xB6merite\", \"exact\": true, \"crystal_system\": "
              "\"Triclinic\", \"hardness\": \"3-3.5\", \"specific_gravity\": \"2.15-2.17\", "
              "\"elements\": [\"H\", \"O\", \"S\", \"Fe\"], \"colour\": [], \"streak\": "
              "[\"white\"], \"lustre\": [\"vitreous\"], \"diaphaneity\": []}\n"
              "]}\n");
}

TEST_F(SearchCommandTest, BadUsageSaysWhatIsWrong) {
    struct Case {
        std::vector<std::string> m_lstArgs;
        std::string m_strErrPart;
    };
    // Each value is refused before any search result is printed. "," holds no symbol, "4-3" runs
    // backwards, "2 (calc.)" has text after the figure, and --allow-ho has no meaning without the
    // --only list it loosens.
    const Case cases[] = {
        {{}, "search: give at least one condition"},
        {{"--txt"}, "search: unknown option --txt"},
        {{"Cu"}, "search: unexpected argument Cu"},
        {{"--elements"}, "search: --elements needs a value"},
        {{"--elements", "Cu,Qq"}, "\"Qq\" is not an element symbol"},
        {{"--only", ","}, "--only needs element symbols"},
        {{"--system", "rhombic"}, "\"rhombic\" is not a crystal system"},
        {{"--hardness", "4-3"}, "--hardness takes a figure or a range such as 3-3.5, not \"4-3\""},
        {{"--sg", "2 (calc.)"}, "--sg takes a figure or a range"},
        {{"--streak", ""}, "--streak needs a term"},
        {{"--streak", "\xCE\xB1"}, "has characters Windows-1252 lacks"},
        {{"--format", "xml", "--sg", "3"}, "--format is text, tsv or json"},
        {{"--allow-ho", "--elements", "Cu"}, "--allow-ho goes with --only"},
    };
    for (const Case& c : cases) {
        const CliRun run = Search(c.m_lstArgs);
        // Labelled by the expected message, since the first case has no arguments to show.
        EXPECT_EQ(run.m_nStatus, 2) << c.m_strErrPart;
        EXPECT_EQ(run.m_strOut, "");
        EXPECT_NE(run.m_strErr.find(c.m_strErrPart), std::string::npos) << run.m_strErr;
        // Every usage error also carries the usage hint, whatever its cause.
        EXPECT_NE(run.m_strErr.find("(usage: orvane search ["), std::string::npos) << run.m_strErr;
    }

    // The arguments are valid, but this folder holds src and db rather than the compiled tables
    // themselves. That is a failure to deliver, so the status is 1 and the message has no usage
    // hint.
    const CliRun missing = RunOrvane(m_dir.Path(), {"search", "--sg", "3"});
    EXPECT_EQ(missing.m_nStatus, 1);
    EXPECT_EQ(missing.m_strErr, "orvane: cannot open the property table winorv32.prp\n");
}

} // namespace
