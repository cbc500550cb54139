/*
 * Runs the command-line program as a child process and checks the text it prints for a Write
 * fixture and for a Word file made on the spot.
 */
#include "ConverterTestSupport.h"

#include "formats/CConversionFile.h"
#include "formats/ConverterFolder.h"

#include "ChildProcess.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The initializer runs before the tests start, so the variable is in place before a child process
// is launched. The last argument replaces a value already set.
const bool kCacheInBuildTree = [] {
    ::setenv("XDG_CACHE_HOME", ORVANE_TEST_CACHE_DIR, 1);
    return true;
}();

// `orvane text` reads Write and Word files through the same detection and converters as the
// window program; the Word file here is written by the Word converter's export.
TEST(TextCommand, PrintsWriteAndWordFilesInUtf8) {
    TempDir dir;
    const auto write = dir.WriteFile(
        "sample.wri",
        ReadFileBytes(SourceDir() / "tests/converters/fixtures/testWindowsWrite.wri"));
    EXPECT_NE(RunAndCapture({ORVANE_CLI_PATH, "text", write.string()})
                  .find("Sluwe Sjaantje sloeg de slome slager."),
              std::string::npos);

    // The inner block destroys the converter file before the command opens the same path.
    const std::string word = (dir.Path() / "report.doc").string();
    {
        const ConverterFolder converters(BuiltConverterFolder());
        CConversionFile file(converters.LibraryPath("MSWD6_32.WPC"), nullptr);
        ASSERT_TRUE(file.Open(word, CProgressFile::modeCreate | CProgressFile::modeWrite, nullptr));
        const std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0 "
                                "{\\b Quartz} SiO{\\sub 2}\\par Caf\\'e9 cr\\'e8me\\par}";
        file.Write(rtf.data(), rtf.size());
        FileError error;
        ASSERT_TRUE(file.Commit(&error));
    }
    // Bold and subscript leave only their characters, each \par becomes a line feed, and \'e9
    // comes out as the UTF-8 bytes C3 A9.
    EXPECT_EQ(RunAndCapture({ORVANE_CLI_PATH, "text", word}),
              "Quartz SiO2\nCaf\xC3\xA9 cr\xC3\xA8me\n");
}

} // namespace
