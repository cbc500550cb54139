/*
 * Runs the command line in process through RunCli, against a small fixture database, and checks
 * the exit status, the output and the error text. Run points the program at the temporary folder
 * and captures both streams. The database holds Windows-1252 text while names given as arguments
 * are UTF-8, so RTF output is compared with Windows-1252 bytes and text output with UTF-8. Status
 * 0 goes with a report; status 1 goes with empty output and a reason on the error stream.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "FixtureDatabase.h"
#include "TempDir.h"
#include "cli/CliMain.h"

namespace {

struct CliResult {
    int m_nStatus;
    std::string m_strOut;
    std::string m_strErr;
};

// The prologue that opens each RTF report checked here, up to where the title begins. Tests add
// the title and body to it, or use its size as the offset of the title.
const std::string kFrame = "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fnil MS Sans Serif;}"
                           "{\\f1\\fnil\\fcharset2 Symbol;}{\\f2\\fswiss\\fprq2 System;}"
                           "{\\f3\\fnil Times New Roman;}{\\f4\\froman\\fprq2 Times New Roman;}}"
                           "\n{\\colortbl\\red0\\green0\\blue0;}"
                           "\n\\deflang2057\\pard\\plain\\f3\\fs48\\qc\\b ";

class ReportCliTest : public ::testing::Test {
protected:
    ReportCliTest() : m_db(m_dir) {
        m_db.AddMineral(
            "Adamite",
            "#Formula:\n\\Zn^2AsO^4OH\nA zinc arsenate.\n#Localities:\n"
            "/Ojuela Mine, Mapim\xED, Durango, Mexico\n/Tsumeb, Namibia\nfine crystals\n");
        m_db.AddMineral("Cuprian Adamite", "/v\n", false);
        m_db.AddSynonym("Zinc-olivenite", "Adamite");
        // Localities are stored from the country down to the mine; the search report prints the
        // same parts from the mine up. Two minerals share this place, so one search hit has to
        // list both.
        m_db.AddLocality("Mexico, Durango, Mapim\xED, Ojuela Mine", "Adamite");
        m_db.AddLocality("Mexico, Durango, Mapim\xED, Ojuela Mine", "Cuprian Adamite", true);
        m_db.AddLocality("Namibia, Tsumeb", "Adamite");
    }

    CliResult Run(std::vector<std::string> args) {
        // The folder option goes in front of the command word, so tests pass only the command and
        // its own arguments.
        args.insert(args.begin(), {"-C", m_dir.Path().string()});
        std::ostringstream out;
        std::ostringstream err;
        CliIo io{out, err};
        const int status = RunCli(args, io);
        return CliResult{status, out.str(), err.str()};
    }

    // m_dir has to stay declared before m_db, which is constructed from it; members are built in
    // declaration order and destroyed in reverse.
    TempDir m_dir;
    FixtureDatabase m_db;
};

TEST_F(ReportCliTest, ReportWritesTheRtfBytesOfTheMineralReport) {
    // The name is typed in lower case, yet the report is titled with the stored spelling, Adamite.
    const CliResult result = Run({"report", "adamite"});
    EXPECT_EQ(result.m_nStatus, 0);
    EXPECT_EQ(result.m_strErr, "");
    // In the formula each character carries its own size and offset: the 2 of Zn^2 comes out as
    // \fs16\dn5, smaller and lowered, and the next letter goes back to \fs24\dn0. Lines starting
    // with # become bold headings, and lines starting with / lose the slash and begin a new
    // paragraph at \fs24.
    EXPECT_EQ(result.m_strOut,
              kFrame + "Adamite\n\\par\n\\par \\pard\\b0\\plain\\f3\n"
                       "\\par \\pard\\plain\\f3\\b\\fs22 Formula:\\b0   "
                       "\\fs24\\dn0 Z\\fs24\\dn0 n\\fs16\\dn5 2\\fs24\\dn0 A\\fs24\\dn0 s"
                       "\\fs24\\dn0 O\\fs16\\dn5 4\\fs24\\dn0 O\\fs24\\dn0 H\n\\par\\fs24\\dn0 "
                       "\\fs20 A zinc arsenate. \n\\par"
                       "\\par \\pard\\plain\\f3\\b\\fs22 Localities:\\b0   \n"
                       "\\par\\fs24 Ojuela Mine, Mapim\xED, Durango, Mexico"
                       "\\par\\fs24 Tsumeb, Namibia\\par\n\\fs20 fine crystals \\par\n"
                       "\n\n\n}");
}

TEST_F(ReportCliTest, ReportAsTextIsTheTextOfItsRtfReadFromAFile) {
    const CliResult rtf = Run({"report", "adamite"});
    const std::string path = m_dir.WriteFile("adamite.rtf", rtf.m_strOut).string();
    // The text command reads the saved RTF, so equal output shows that --text gives the same
    // result as converting the RTF report afterwards.
    const CliResult text = Run({"text", path});
    const CliResult asText = Run({"report", "adamite", "--text"});
    EXPECT_EQ(asText.m_nStatus, 0);
    EXPECT_NE(asText.m_strOut.find("A zinc arsenate."), std::string::npos);
    EXPECT_EQ(asText.m_strOut, text.m_strOut);
}

TEST_F(ReportCliTest, ReportTakesUtf8NamesAndSynonyms) {
    m_db.AddMineral("R\xF6merite", "/x\n");
    const CliResult accented = Run({"report", "R\xC3\xB6merite"});
    EXPECT_EQ(accented.m_nStatus, 0);
    // Ten bytes cover the eight of the name, the line end and the backslash of the next control
    // word. The two-byte UTF-8 letter of the argument must come out as the single byte F6.
    EXPECT_EQ(accented.m_strOut.substr(kFrame.size(), 10), "R\xF6merite\n\\");
    const CliResult synonym = Run({"report", "Zinc-olivenite"});
    EXPECT_EQ(synonym.m_nStatus, 0);
    // A synonym's report keeps the name that was asked for as its title and names the main mineral
    // in the body, without that mineral's own text.
    EXPECT_EQ(synonym.m_strOut, kFrame + "Zinc-olivenite\n\\par\n\\par \\pard\\b0\\plain\\f3\n"
                                         "A synonym of Adamite\n\n\n}");
}

TEST_F(ReportCliTest, ReportOfAnUnknownNameFailsWithOneLineAndNoOutput) {
    // The second name is split after \xAC because the d that follows is a hex digit and would be
    // read as part of the escape. The last case is an empty name, which must fail like an unknown
    // one.
    for (const char* name : {"Unobtainium",
                             "\xE2\x82\xAC"
                             "dite",
                             ""}) {
        const CliResult result = Run({"report", name});
        EXPECT_EQ(result.m_nStatus, 1) << name;
        EXPECT_EQ(result.m_strOut, "") << name;
        EXPECT_EQ(std::count(result.m_strErr.begin(), result.m_strErr.end(), '\n'), 1) << name;
    }
}

TEST_F(ReportCliTest, LocalitiesWritesTheSearchReport) {
    const CliResult result = Run({"localities", "MAPIMI"});
    EXPECT_EQ(result.m_nStatus, 0);
    EXPECT_EQ(result.m_strErr, "");
    // MAPIMI finds the accented name, so the match ignores case and accents. The Tsumeb locality
    // must not appear. Both minerals stand on one line under their place, the second marked with a
    // question mark and set in quoted italics.
    EXPECT_EQ(result.m_strOut,
              kFrame + "Orvane Locality Search\n\\par\n\\par \\pard\\b0\\plain\\f3\n"
                       "\n\n\\par\\par\\b\\fs26 Ojuela Mine, Mapim\xED, Durango, Mexico\n"
                       "\n\\par\\b0\\fs20Adamite, ?\\i'Cuprian Adamite '\\i0"
                       "\n\n\n}");
}

TEST_F(ReportCliTest, LocalitiesAsTextIsTheTextOfItsRtfReadFromAFile) {
    const CliResult rtf = Run({"localities", "MAPIMI"});
    const std::string path = m_dir.WriteFile("mapimi.rtf", rtf.m_strOut).string();
    const CliResult text = Run({"text", path});
    const CliResult asText = Run({"localities", "--text", "MAPIMI"});
    EXPECT_EQ(asText.m_nStatus, 0);
    // The byte ED of the database has become the UTF-8 pair C3 AD in the text output.
    EXPECT_NE(asText.m_strOut.find("Ojuela Mine, Mapim\xC3\xAD, Durango, Mexico\n"),
              std::string::npos)
        << asText.m_strOut;
    EXPECT_EQ(asText.m_strOut, text.m_strOut);
    EXPECT_EQ(asText.m_strOut.back(), '\n');
}

TEST_F(ReportCliTest, LocalitiesWithoutMatchesPrintsTheMessages) {
    const CliResult none = Run({"localities", "atlantis"});
    EXPECT_EQ(none.m_nStatus, 1);
    EXPECT_EQ(none.m_strOut, "");
    EXPECT_EQ(none.m_strErr, "orvane: Sorry! No localities found matching text entered\n");

    // A character Windows-1252 lacks is in no locality; it must not become a wildcard.
    const CliResult foreign = Run({"localities", "Tsum\xE2\x82\xBF"
                                                 "b"});
    EXPECT_EQ(foreign.m_nStatus, 1);
    EXPECT_EQ(foreign.m_strOut, "");

    // With the index file gone the search still runs to its end: the open error comes first, then
    // the same message as for a search without matches.
    std::filesystem::remove(m_dir.Path() / "global.loc");
    const CliResult missing = Run({"localities", "tsumeb"});
    EXPECT_EQ(missing.m_nStatus, 1);
    EXPECT_EQ(missing.m_strOut, "");
    EXPECT_EQ(missing.m_strErr, "orvane: Error! Cannot open global locality index (global.loc)\n"
                                "orvane: Sorry! No localities found matching text entered\n");
}

} // namespace
