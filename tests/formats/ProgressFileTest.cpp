/*
 * Runs CProgressFile and CDosTextFile on real files in temporary folders and checks the status
 * texts, the bytes on disk and the errors. A file is opened first, may then be given a length for
 * its percentages, and is read or written after that. In replace mode a Commit must follow, or the
 * target stays as it was. Many tests hold the file object in an inner block, so that it is gone
 * before the results are examined. CDosTextFile adds a conversion of the bytes in both directions.
 */
#include "formats/CDosTextFile.h"
#include "formats/CProgressFile.h"
#include "formats/ProgressDisplay.h"

#include "RecordingDisplay.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The expected numbers fit pieces of 4096 bytes, rounded down: 4096 of 10000 gives 40 and 8192
// gives 81. The last piece shows the formatting text instead of a bare percentage.
TEST(CProgressFile, ReadingShowsRisingPercentagesThenTheIdleText) {
    TempDir dir;
    const std::string path = dir.WriteFile("big.txt", std::string(10000, 'x')).string();
    RecordingDisplay display;
    std::string text;
    {
        CProgressFile file(&display);
        ASSERT_TRUE(file.Open(path, CProgressFile::modeRead, nullptr));
        // Has to come before the read; the next test shows that without a length the percentages
        // are missing.
        file.SetProgressLength(file.GetLength());
        text = file.ReadAll();
    }
    EXPECT_EQ(text.size(), 10000u);
    EXPECT_EQ(display.m_texts,
              (std::vector<std::string>{"40% complete", "81% complete",
                                        "100% complete  Formatting ... please wait", "<idle>"}));
}

TEST(CProgressFile, NoLengthShowsNoPercentagesAndNoFrameShowsNothing) {
    TempDir dir;
    const std::string path = dir.WriteFile("a.txt", "abc").string();
    RecordingDisplay display;
    {
        CProgressFile file(&display);
        ASSERT_TRUE(file.Open(path, CProgressFile::modeRead, nullptr));
        EXPECT_EQ(file.ReadAll(), "abc");
    }
    EXPECT_EQ(display.m_texts,
              (std::vector<std::string>{"100% complete  Formatting ... please wait", "<idle>"}));

    // A null display is allowed: even with a length set, the read works and simply reports
    // nothing.
    CProgressFile silent(nullptr);
    ASSERT_TRUE(silent.Open(path, CProgressFile::modeRead, nullptr));
    silent.SetProgressLength(3);
    EXPECT_EQ(silent.ReadAll(), "abc");
}

TEST(CProgressFile, WritingShowsTheSavingText) {
    TempDir dir;
    const std::string path = (dir.Path() / "out.txt").string();
    RecordingDisplay display;
    {
        CProgressFile file(&display);
        ASSERT_TRUE(file.Open(path, CProgressFile::modeWrite | CProgressFile::modeCreate, nullptr));
        file.Write("hello", 5);
        // Looked at while the file is still open, before closing can add a further text.
        EXPECT_EQ(display.m_texts.back(), "Saving File.  Please Wait.");
    }
    EXPECT_EQ(ReadFileBytes(path), "hello");
}

// Files in the folder other than the ones named: a replacement left behind shows here.
std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        names.push_back(item.path().filename().string());
    }
    // A directory is listed in no fixed order, so the names are sorted to make comparison
    // possible.
    std::sort(names.begin(), names.end());
    return names;
}

// The mode of the save tests. modeReplaceOnCommit is the part that keeps new text away from the
// target until Commit.
constexpr unsigned kReplace =
    CProgressFile::modeCreate | CProgressFile::modeReadWrite | CProgressFile::modeReplaceOnCommit;

// How a save can end: committed, given up before the commit, or a write that fails halfway.
enum class SaveEnd { Commit, CloseWithoutCommit, FailHalfway };

struct ReplaceCase {
    const char* name;
    bool existing;
    SaveEnd end;
    const char* expected; // the target's bytes afterwards, nullptr when it must not exist
};

// Listings name a case by its name.
void PrintTo(const ReplaceCase& c, std::ostream* os) {
    *os << c.name;
}

class ReplaceOnCommit : public ::testing::TestWithParam<ReplaceCase> {};

// Each case runs through the same steps: prepare the target, write, see that the target is
// untouched, then commit or just let the file go. The folder is examined only after the file
// object has been destroyed, since giving up a save must also clear away what was written so far.
TEST_P(ReplaceOnCommit, TheTargetChangesOnlyByACommit) {
    const ReplaceCase& c = GetParam();
    TempDir dir;
    const std::filesystem::path target = dir.Path() / "report.rtf";
    if (c.existing) {
        dir.WriteFile("report.rtf", "old text");
        // An unusual mode, so that the last check can tell whether the replacement took over the
        // old permissions.
        std::filesystem::permissions(target, std::filesystem::perms(0640));
    }
    {
        CProgressFile file(nullptr);
        ASSERT_TRUE(file.Open(target.string(), kReplace, nullptr));
        if (c.end == SaveEnd::FailHalfway) {
            // Makes the following write fail with a full disk, without needing one.
            file.InjectWriteFault(3, ENOSPC);
            try {
                file.Write("new text", 8);
                // Without this line a write that wrongly succeeds would skip the handler and its
                // checks unnoticed.
                ADD_FAILURE() << "the write did not fail";
            } catch (const FileException& e) {
                EXPECT_EQ(e.Error().m_cause, FileErrorCause::DiskFull);
                // The error must name the file the user chose, even though the text was not being
                // written to it directly.
                EXPECT_EQ(e.Error().m_strFileName, target.string());
            }
        } else {
            file.Write("new text", 8);
        }
        // Nothing reaches the target before the commit.
        if (c.existing) {
            EXPECT_EQ(ReadFileBytes(target), "old text");
        } else {
            EXPECT_FALSE(std::filesystem::exists(target));
        }
        if (c.end == SaveEnd::Commit) {
            // The other two endings skip this call and leave the block with the save unfinished.
            EXPECT_TRUE(file.Commit(nullptr));
        }
    }
    // Must come before the comparison below, because a string cannot be compared with a null
    // pointer. An empty folder shows both that no target appeared and that nothing was left
    // behind.
    if (c.expected == nullptr) {
        EXPECT_TRUE(FolderNames(dir.Path()).empty());
        return;
    }
    // Exactly one name, so a leftover replacement beside the target would fail the test.
    EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"report.rtf"});
    EXPECT_EQ(ReadFileBytes(target), c.expected);
    if (c.existing) {
        EXPECT_EQ(std::filesystem::status(target).permissions(), std::filesystem::perms(0640));
    }
}

// The case names become part of the test names, so they have to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Ends, ReplaceOnCommit,
    ::testing::Values(ReplaceCase{"NewFileCommitted", false, SaveEnd::Commit, "new text"},
                      ReplaceCase{"ExistingFileCommitted", true, SaveEnd::Commit, "new text"},
                      ReplaceCase{"NewFileGivenUp", false, SaveEnd::CloseWithoutCommit, nullptr},
                      ReplaceCase{"ExistingFileGivenUp", true, SaveEnd::CloseWithoutCommit,
                                  "old text"},
                      ReplaceCase{"NewFileFailing", false, SaveEnd::FailHalfway, nullptr},
                      ReplaceCase{"ExistingFileFailing", true, SaveEnd::FailHalfway, "old text"}),
    [](const ::testing::TestParamInfo<ReplaceCase>& info) { return info.param.name; });

// One file object serves throughout, so a refused Open must leave it fit for the next one. The
// refusals come from Open itself, before any text has been written.
TEST(CProgressFile, ReplacingRefusesWhatCannotBeWrittenAndKeepsALinkInPlace) {
    TempDir dir;
    CProgressFile file(nullptr);
    FileError error;
    EXPECT_FALSE(file.Open((dir.Path() / "no folder" / "a.rtf").string(), kReplace, &error));
    EXPECT_EQ(error.m_cause, FileErrorCause::FileNotFound);
    EXPECT_FALSE(file.Open(dir.Path().string(), kReplace, &error));
    EXPECT_EQ(error.m_cause, FileErrorCause::AccessDenied);

    // A link is written through: the file it points to gets the text, the link stays.
    dir.WriteFile("real.txt", "old");
    const std::filesystem::path link = dir.Path() / "link.txt";
    std::filesystem::create_symlink(dir.Path() / "real.txt", link);
    ASSERT_TRUE(file.Open(link.string(), kReplace, nullptr));
    file.Write("new", 3);
    ASSERT_TRUE(file.Commit(nullptr));
    // Putting the new file in place under the link's own name would have turned the link into a
    // regular file and left real.txt with its old text.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFileBytes(dir.Path() / "real.txt"), "new");
}

TEST(CProgressFile, FailedOpenReportsTheCause) {
    TempDir dir;
    CProgressFile file(nullptr);
    FileError error;
    EXPECT_FALSE(file.Open((dir.Path() / "none.txt").string(), CProgressFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, FileErrorCause::FileNotFound);
    EXPECT_FALSE(file.Open(dir.Path().string(), CProgressFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, FileErrorCause::AccessDenied);
}

TEST(CDosTextFile, ConvertsBetweenTheMsDosAndWindowsPages) {
    TempDir dir;
    // é, ü, Ä, ñ, £, ß, °, ½ are in both pages; the box-drawing and Greek bytes are not.
    const std::string oem = "Caf\x82 \x81\x8E\xA4\x9C\xE1\xF8\xAB \xDA\xC4\xBF\xB3\xE0 plain";
    // One byte becomes one byte, and the same value differs by page: \xC4 is a line piece in the
    // MS-DOS text and turns into "-", while \x8E turns into \xC4. The corner pieces become "+",
    // the upright "|", and \xE0 becomes "a". Plain ASCII passes unchanged.
    const std::string ansi = "Caf\xE9 \xFC\xC4\xF1\xA3\xDF\xB0\xBD +-+|a plain";
    const std::string path = dir.WriteFile("dos.txt", oem).string();
    {
        CDosTextFile file(nullptr);
        ASSERT_TRUE(file.Open(path, CProgressFile::modeRead, nullptr));
        EXPECT_EQ(file.ReadAll(), ansi);
    }
    const std::string outPath = (dir.Path() / "back.txt").string();
    const std::string letters = "Caf\xE9 \xFC\xC4\xF1\xA3\xDF\xB0\xBD \xC0\xF5";
    {
        CDosTextFile file(nullptr);
        ASSERT_TRUE(
            file.Open(outPath, CProgressFile::modeWrite | CProgressFile::modeCreate, nullptr));
        file.Write(letters.data(), letters.size());
    }
    // À and õ have no MS-DOS form and fall back to their base letters.
    EXPECT_EQ(ReadFileBytes(outPath), "Caf\x82 \x81\x8E\xA4\x9C\xE1\xF8\xAB Ao");
}

// Reads the 128 high bytes as MS-DOS text, writes the result back and compares position by
// position. Bytes without a counterpart turn into ASCII look-alikes on reading and cannot return,
// so they are left out.
TEST(CDosTextFile, EveryHighByteSurvivesARoundTripWhenBothPagesHoldIt) {
    TempDir dir;
    std::string all;
    // The counter is an int because an unsigned char could never reach 0x100 and the loop would
    // not end.
    for (int c = 0x80; c < 0x100; ++c) {
        all += static_cast<char>(c);
    }
    const std::string path = dir.WriteFile("all.txt", all).string();
    std::string ansi;
    {
        CDosTextFile file(nullptr);
        ASSERT_TRUE(file.Open(path, CProgressFile::modeRead, nullptr));
        ansi = file.ReadAll();
    }
    // The loop below uses one index for all three strings, which works only if the conversion
    // keeps the length; the assertion stops the test otherwise.
    ASSERT_EQ(ansi.size(), all.size());
    const std::string outPath = (dir.Path() / "out.txt").string();
    {
        CDosTextFile file(nullptr);
        ASSERT_TRUE(
            file.Open(outPath, CProgressFile::modeWrite | CProgressFile::modeCreate, nullptr));
        file.Write(ansi.data(), ansi.size());
    }
    const std::string back = ReadFileBytes(outPath);
    for (size_t i = 0; i < all.size(); ++i) {
        // Plain char may be signed, and a high byte would then be negative and fail this test; the
        // cast prevents that. Values below 0x80 are the look-alikes to skip.
        if (static_cast<unsigned char>(ansi[i]) >= 0x80) {
            EXPECT_EQ(back[i], all[i]) << "byte " << std::hex << (0x80 + i);
        }
    }
}

} // namespace
