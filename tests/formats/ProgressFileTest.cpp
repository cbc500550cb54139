#include "formats/CDosTextFile.h"
#include "formats/CProgressFile.h"
#include "formats/ProgressDisplay.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RecordingDisplay final : public ProgressDisplay {
public:
    void ShowMessageText(std::string_view text) override { m_texts.emplace_back(text); }
    void ShowIdleText() override { m_texts.emplace_back("<idle>"); }
    std::vector<std::string> m_texts;
};

TEST(CProgressFile, ReadingShowsRisingPercentagesThenTheIdleText) {
    TempDir dir;
    const std::string path = dir.WriteFile("big.txt", std::string(10000, 'x')).string();
    RecordingDisplay display;
    std::string text;
    {
        CProgressFile file(&display);
        ASSERT_TRUE(file.Open(path, CProgressFile::modeRead, nullptr));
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
        EXPECT_EQ(display.m_texts.back(), "Saving File.  Please Wait.");
    }
    EXPECT_EQ(ReadFileBytes(path), "hello");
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

TEST(CDosTextFile, EveryHighByteSurvivesARoundTripWhenBothPagesHoldIt) {
    TempDir dir;
    std::string all;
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
        if (static_cast<unsigned char>(ansi[i]) >= 0x80) {
            EXPECT_EQ(back[i], all[i]) << "byte " << std::hex << (0x80 + i);
        }
    }
}

} // namespace
