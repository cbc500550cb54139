/*
 * Runs the command-line program on a small database in a temporary folder and compares its exit
 * status, stdout and stderr with fixed expectations. SetUp fills the database afresh for each
 * test, and a test that needs further records adds them before its first run. Every run is a
 * separate process, so runs share nothing but the files in that folder. Most checks are tables of
 * cases walked by one loop.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CliRun.h"
#include "FixtureDatabase.h"
#include "TempDir.h"

namespace {

// Counts newline characters, so a last line without one is not counted: "a\nb\n" gives 2, "a"
// gives 0.
size_t LineCount(const std::string& text) {
    size_t n = 0;
    for (char c : text) {
        n += c == '\n' ? 1 : 0;
    }
    return n;
}

class OrvaneCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_db.AddMineral("Albite", "#Formula:\n\\NaAlSi^3O^8\n");
        m_db.AddSynonym("Bergkristall", "Quartz");
        m_db.AddMineral("Calcite", "#Formula:\n\\CaCO^3\n");
        m_db.AddMineral("Quartz", "#Formula:\n\\SiO^2\n");
        // The name is given as the single Windows-1252 byte F6; the tests expect the program to
        // print it as UTF-8, C3 B6.
        m_db.AddMineral("R\xF6merite", "#Colour:\n/Rust\n", true, "r/more.dat");
        m_db.AddMineral("Rubellite", "#Colour:\n/Pink\n", false);
        m_db.AddSynonym("Ruby spar", "Rubellite", true);
    }

    CliRun Run(const std::vector<std::string>& args) { return RunOrvane(m_dir.Path(), args); }

    // m_db is built from m_dir, so m_dir must be declared first; it is then also destroyed last.
    TempDir m_dir;
    FixtureDatabase m_db{m_dir};
};

TEST_F(OrvaneCliTest, ListAppliesTheMineralsPageFilter) {
    struct Case {
        std::vector<std::string> m_lstArgs;
        std::string m_strOut;
    };
    // --no-varieties drops Rubellite and also the synonym Bergkristall, but keeps Ruby spar, the
    // synonym added with true. --no-synonyms drops both synonyms. Patterns ignore case, and an
    // empty pattern lists everything.
    const Case cases[] = {
        {{"list"},
         "Albite\nBergkristall\nCalcite\nQuartz\nR\xC3\xB6merite\nRubellite\nRuby spar\n"},
        {{"list", "--no-varieties"}, "Albite\nCalcite\nQuartz\nR\xC3\xB6merite\nRuby spar\n"},
        {{"list", "--no-synonyms"}, "Albite\nCalcite\nQuartz\nR\xC3\xB6merite\nRubellite\n"},
        {{"list", "--no-varieties", "--no-synonyms"}, "Albite\nCalcite\nQuartz\nR\xC3\xB6merite\n"},
        {{"list", "--pattern", "*ITE"}, "Albite\nCalcite\nR\xC3\xB6merite\nRubellite\n"},
        {{"list", "--pattern=r*"}, "R\xC3\xB6merite\nRubellite\nRuby spar\n"},
        {{"list", "--pattern", "r\xC3\x96*"}, "R\xC3\xB6merite\n"}, // UTF-8 Ö, any case
        {{"list", "--pattern", ""},
         "Albite\nBergkristall\nCalcite\nQuartz\nR\xC3\xB6merite\n"
         "Rubellite\nRuby spar\n"},
    };
    for (const Case& c : cases) {
        const CliRun run = Run(c.m_lstArgs);
        EXPECT_EQ(run.m_nStatus, 0) << c.m_lstArgs.back() << run.m_strErr;
        EXPECT_EQ(run.m_strOut, c.m_strOut) << c.m_lstArgs.back();
        EXPECT_EQ(run.m_strErr, "");
    }
}

TEST_F(OrvaneCliTest, FindShowsTheEntryOfEachKind) {
    // Add this before the cases are built: they search DataBytes() for "@Arsenotucekite", and
    // without the record find would give npos as the expected offset.
    m_db.AddMineral("Arsenotucekite", "#Formula:\n\\Pd^1^8As^6\n");
    // The expected offset is where the record's "@" stands in the data file. Taking it from the
    // bytes keeps the cases right when a fixture text changes length.
    const int32_t offset = static_cast<int32_t>(m_db.DataBytes().find("@Rubellite"));
    struct Case {
        std::string m_strName;
        std::string m_strOut;
    };
    // Lookup ignores leading spaces, case and accents, so "romerite" finds Römerite. That entry
    // has offset 0 because it comes first in its own data file. A synonym is shown as itself with
    // its target, not replaced by the target's entry.
    const Case cases[] = {
        {"  quartz", "name: Quartz\nkind: species\ndata file: minerals.dat\noffset: " +
                         std::to_string(m_db.DataBytes().find("@Quartz")) + "\n"},
        {"romerite", "name: R\xC3\xB6merite\nkind: species\ndata file: r/more.dat\noffset: 0\n"},
        {"R\xC3\xB6MERITE", "name: R\xC3\xB6merite\nkind: species\ndata file: r/more.dat\n"
                            "offset: 0\n"},
        {"rubellite", "name: Rubellite\nkind: variety, mixture, discredited etc.\n"
                      "data file: minerals.dat\noffset: " +
                          std::to_string(offset) + "\n"},
        {"Ruby Spar", "name: Ruby spar\nkind: synonym\nsynonym of: Rubellite\n"},
        // Letters Windows-1252 lacks are spelled as the compiler spelled the stored names.
        {"Arsenotu\xC4\x8D"
         "ekite",
         "name: Arsenotucekite\nkind: species\ndata file: "
         "minerals.dat\noffset: " +
             std::to_string(m_db.DataBytes().find("@Arsenotucekite")) + "\n"},
    };
    for (const Case& c : cases) {
        const CliRun run = Run({"find", c.m_strName});
        EXPECT_EQ(run.m_nStatus, 0) << c.m_strName << run.m_strErr;
        EXPECT_EQ(run.m_strOut, c.m_strOut) << c.m_strName;
    }
}

TEST_F(OrvaneCliTest, FailuresGiveOneLineAndTheirStatus) {
    // The length is given because the text holds NUL bytes; without it the string would end after
    // 7 bytes. The literal is split after \x7F since the E would otherwise be read as another hex
    // digit.
    m_dir.WriteFile("program.bin", std::string("\x7F"
                                               "ELF\x02\x01\x01\0\0\0\0\0",
                                               12));
    struct Case {
        std::vector<std::string> m_lstArgs;
        int m_nStatus;
        std::string m_strErrPart;
    };
    // Status 2 means the command line itself is wrong, status 1 that a well-formed command could
    // not deliver. So a Greek letter in a pattern gives 2, while in a name it is just a name not
    // found, 1.
    const Case cases[] = {
        {{"find", "Quartzite"}, 1, "no entry named 'Quartzite'"},
        {{"find", "\xCE\xB1-Quartz"}, 1, "no entry named"}, // α has no Windows-1252 byte
        {{"find"}, 2, "missing NAME"},
        {{"find", "a", "b"}, 2, "one NAME only"},
        {{}, 2, "missing command"},
        {{"bogus"}, 2, "unknown command 'bogus'"},
        {{"--bogus"}, 2, "unknown option '--bogus'"},
        {{"-C"}, 2, "-C needs a folder"},
        {{"list", "--pattern"}, 2, "--pattern needs a value"},
        {{"list", "extra"}, 2, "unknown argument 'extra'"},
        {{"list", "--pattern", "*zz*"}, 1, "no name matches"},
        {{"text", "program.bin"}, 1, "'program.bin' is not a text file: it holds binary data"},
        // A mistyped option is named as such, not taken for a name.
        {{"report", "Calcite", "--txt"}, 2, "report: unknown option --txt (usage: orvane report"},
        {{"find", "--verbose", "Calcite"}, 2, "find: unknown option --verbose"},
        {{"localities", "--txt", "Tsumeb"}, 2, "localities: unknown option --txt"},
        {{"text", "--utf8", "a.txt"}, 2, "text: unknown option --utf8"},
        {{"list", "--no-variety"}, 2, "list: unknown option --no-variety"},
        {{"list", "--pattern", "\xCE\xB1*"}, 2, "Windows-1252"},
        {{"-C", "no-such-folder", "list"}, 1, "cannot change to folder"},
        {{"report", "Zoisite"}, 1, "gone.dat"},
        {{"text", "r"}, 1, "'r'"}, // a folder
        {{"text", "/dev/zero"}, 1, "'/dev/zero'"},
        {{"text", "pipe"}, 1, "'pipe'"},
        {{"text", "missing.txt"}, 1, "'missing.txt'"},
    };
    // Ties Zoisite to gone.dat, the file that the report case expects to see named in the error.
    m_db.AddRecord("Zoisite", 0, true, false, "gone.dat");
    // Nothing writes to this pipe, so a plain blocking open for reading would wait forever, and
    // waitpid in RunOrvane has no time limit. /dev/zero is the like case of input that never ends.
    ASSERT_EQ(::mkfifo((m_dir.Path() / "pipe").c_str(), 0600), 0);
    for (const Case& c : cases) {
        const CliRun run = Run(c.m_lstArgs);
        // One case has no arguments at all, and front() on an empty vector is undefined.
        const std::string what = c.m_lstArgs.empty() ? "(none)" : c.m_lstArgs.front();
        EXPECT_EQ(run.m_nStatus, c.m_nStatus) << what;
        EXPECT_EQ(run.m_strOut, "") << what;
        EXPECT_EQ(LineCount(run.m_strErr), 1u) << what << ": " << run.m_strErr;
        EXPECT_NE(run.m_strErr.find(c.m_strErrPart), std::string::npos) << run.m_strErr;
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(run.m_strErr.rfind("orvane: ", 0), 0u) << run.m_strErr;
    }
}

TEST_F(OrvaneCliTest, ChangesFolderWithDashCAndFailsWithoutAnIndex) {
    const TempDir elsewhere;
    const std::string db = m_dir.Path().string();
    // The child starts in an empty folder, so it can find Calcite only by following -C to the
    // database.
    const CliRun found = RunOrvane(elsewhere.Path(), {"-C", db, "find", "Calcite"});
    EXPECT_EQ(found.m_nStatus, 0) << found.m_strErr;
    EXPECT_EQ(found.m_strOut.rfind("name: Calcite\n", 0), 0u);

    // The same empty folder without -C: each command must fail with status 1 and name the index
    // file it looked for.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"list"}, std::vector<std::string>{"find", "Calcite"}}) {
        const CliRun run = RunOrvane(elsewhere.Path(), args);
        EXPECT_EQ(run.m_nStatus, 1) << args.front();
        EXPECT_EQ(run.m_strOut, "");
        EXPECT_NE(run.m_strErr.find("winorv32.idx"), std::string::npos) << run.m_strErr;
    }
}

TEST_F(OrvaneCliTest, HelpListsEveryCommand) {
    const CliRun run = Run({"--help"});
    EXPECT_EQ(run.m_nStatus, 0);
    // Only these parts are looked for, so other help text may change freely. Asked-for help is a
    // normal result: status 0, on stdout, with stderr empty.
    for (const char* part : {"orvane [-C DIR] COMMAND",
                             "orvane list [--pattern P] [--no-varieties] "
                             "[--no-synonyms]",
                             "orvane find NAME", "orvane --help"}) {
        EXPECT_NE(run.m_strOut.find(part), std::string::npos) << part;
    }
    EXPECT_EQ(run.m_strErr, "");
}

} // namespace
