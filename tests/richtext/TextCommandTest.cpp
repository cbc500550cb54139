/*
 * Runs the text command in process, with string streams standing in for standard output and error,
 * and checks the exit status together with what was written to each. Files are made in a temporary
 * directory for each test.
 */
#include "TempDir.h"

#include "cli/CliCommands.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

struct Output {
    int m_nStatus;
    std::string m_strOut;
    std::string m_strErr;
};

Output RunText(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    CliIo io{out, err};
    const int status = FindCliCommand("text")->m_pfnRun(args, io);
    return {status, out.str(), err.str()};
}

TEST(TextCommand, PrintsRtfAndTextFilesInUtf8) {
    TempDir dir;
    const auto rtf = dir.WriteFile("a.rtf", R"({\rtf1\ansi caf\'e9\par\b bold})");
    const Output fromRtf = RunText({rtf.string()});
    EXPECT_EQ(fromRtf.m_nStatus, kCliExitOk);
    EXPECT_EQ(fromRtf.m_strOut, "café\nbold\n");

    // The \xe9 byte is é in code page 1252 and must come out as UTF-8. Since \rtf is not at the
    // start, the file counts as plain text and its braces are printed as they are, with CRLF
    // turned into LF.
    const auto text = dir.WriteFile("a.txt", "caf\xe9\r\n{\\rtf is not at the start}\r\n");
    const Output fromText = RunText({text.string()});
    EXPECT_EQ(fromText.m_nStatus, kCliExitOk);
    EXPECT_EQ(fromText.m_strOut, "café\n{\\rtf is not at the start}\n");
}

TEST(TextCommand, ReportsMissingFilesAndBadUsage) {
    TempDir dir;
    const Output missing = RunText({(dir.Path() / "none.rtf").string()});
    EXPECT_EQ(missing.m_nStatus, kCliExitFailure);
    EXPECT_NE(missing.m_strErr.find("cannot open"), std::string::npos);
    EXPECT_TRUE(missing.m_strOut.empty());
    EXPECT_EQ(RunText({}).m_nStatus, kCliExitUsage);
    EXPECT_EQ(RunText({"a", "b"}).m_nStatus, kCliExitUsage);
}

} // namespace
