/*
 * Checks how DetectDocType turns a path into a type number. Each test fills its own temporary
 * folder with tiny files and compares the number returned, and for files that cannot be opened
 * also the FileError filled in beside it. Empty files are told apart by name and others by their
 * first bytes, while Write and compound files also depend on what a ConverterProbe answers.
 * FakeProbe gives fixed answers and records the converter it was asked about.
 */
#include "formats/DetectDocType.h"
#include "formats/ConverterProbe.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FakeProbe final : public ConverterProbe {
public:
    FakeProbe(bool accepts, bool summary) : m_bAccepts(accepts), m_bSummary(summary) {}
    bool Accepts(std::string_view converter, const std::string&) const override {
        // Overwrites the name from the call before, so a test has to look at it right after each
        // detection. The member is mutable because Accepts is const.
        m_strAsked = std::string(converter);
        return m_bAccepts;
    }
    bool HasSummaryInformation(const std::string&) const override { return m_bSummary; }
    mutable std::string m_strAsked;

private:
    bool m_bAccepts;
    bool m_bSummary;
};

struct NameCase {
    const char* name;
    int type;
};

// With no bytes to judge, the last extension decides and its case is ignored: "notes.DOC" gives 2,
// but "a.rtf.bak" gives 5. A name that is nothing but ".doc" still counts as having the extension.
TEST(DetectDocType, EmptyFilesAreJudgedByName) {
    TempDir dir;
    const NameCase cases[] = {
        {"notes.DOC", 2}, {"notes.Rtf", 4}, {"notes.txt", 5}, {"README", 5},
        {"x.wri", 5},     {"a.rtf.bak", 5}, {".doc", 2},      {"ab", 5},
    };
    for (const NameCase& c : cases) {
        const std::string path = dir.WriteFile(c.name, "").string();
        FileError error;
        EXPECT_EQ(DetectDocType(path, error), c.type) << c.name;
        EXPECT_FALSE(error.IsSet());
    }
}

struct ContentCase {
    std::string bytes;
    int type;
};

TEST(DetectDocType, FirstBytesDecideWhateverTheName) {
    TempDir dir;
    // Only the string built with a length keeps its zero byte and what follows. The others end at
    // their first zero, so "MZ\x90\x00" is written as three bytes.
    const ContentCase cases[] = {
        {"{\\rtf1\\ansi hello}", 4},
        {"{\\rtf", 4},
        {"{\\rt", 5},
        {std::string("\xDB\xA5\x2D\x00rest", 8), 0},
        {"\xDB\xA5\x2D", 0}, // the missing fourth byte compares as zero
        {"MZ\x90\x00", 8},
        {"MZ", 8},
        {"M", 5},
        {"\x31\xBE\x00\x00", 5},
        {"\x32\xBE", 5},
        {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 compound", 5},
        {"Quartz is a mineral.\r\n", 5},
    };
    int i = 0;
    for (const ContentCase& c : cases) {
        // Every file is called .doc, which would give 2 if it were empty, so a 5 here shows that
        // the name was not consulted.
        const std::string path =
            dir.WriteFile("f" + std::to_string(i++) + ".doc", c.bytes).string();
        FileError error;
        // The counter has already moved on, so a failure prints the case's position counted from
        // one.
        EXPECT_EQ(DetectDocType(path, error), c.type) << i;
    }
}

TEST(DetectDocType, ConvertersDecideWriteAndCompoundFiles) {
    TempDir dir;
    const std::string write = dir.WriteFile("a.wri", "\x31\xBE\x00\x00").string();
    const std::string compound =
        dir.WriteFile("a.doc", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1").string();
    FileError error;

    FakeProbe accepting(true, false);
    EXPECT_EQ(DetectDocType(write, error, &accepting), 3);
    EXPECT_EQ(accepting.m_strAsked, "WRITE32.WPC");
    EXPECT_EQ(DetectDocType(compound, error, &accepting), 2);
    EXPECT_EQ(accepting.m_strAsked, "MSWD6_32.WPC");

    // Summary information splits the accepted compound files: 1 with it, 2 without it.
    FakeProbe withSummary(true, true);
    EXPECT_EQ(DetectDocType(compound, error, &withSummary), 1);

    // A refusal outweighs the summary: this probe reports one, yet both files fall back to plain
    // text.
    FakeProbe refusing(false, true);
    EXPECT_EQ(DetectDocType(write, error, &refusing), 5);
    EXPECT_EQ(DetectDocType(compound, error, &refusing), 5);
}

TEST(DetectDocType, FilesThatCannotBeOpenedGiveMinusOneAndACause) {
    TempDir dir;
    FileError error;
    const std::string missing = (dir.Path() / "Articles" / "Missing.rtf").string();
    EXPECT_EQ(DetectDocType(missing, error), -1);
    EXPECT_EQ(error.m_cause, FileErrorCause::FileNotFound);
    EXPECT_EQ(error.m_strFileName, missing);

    // Here a regular file stands where a folder is needed, which is told apart from a folder that
    // does not exist.
    const std::string notDir = dir.WriteFile("plain", "x").string() + "/below.rtf";
    EXPECT_EQ(DetectDocType(notDir, error), -1);
    EXPECT_EQ(error.m_cause, FileErrorCause::BadPath);

    EXPECT_EQ(DetectDocType(dir.Path().string(), error), -1);
    EXPECT_EQ(error.m_cause, FileErrorCause::AccessDenied);

    // Only regular files are read: a pipe would block the start-up, a device never ends.
    std::filesystem::create_symlink("/dev/null", dir.Path() / "null.rtf");
    std::filesystem::create_symlink("/dev/zero", dir.Path() / "zero.txt");
    // Asserted, because without the pipe its case below would meet a missing file and fail for
    // another reason.
    ASSERT_EQ(::mkfifo((dir.Path() / "pipe.rtf").c_str(), 0600), 0);
    for (const char* name : {"null.rtf", "zero.txt", "pipe.rtf"}) {
        const std::string path = (dir.Path() / name).string();
        EXPECT_EQ(DetectDocType(path, error), -1) << name;
        EXPECT_EQ(error.m_cause, FileErrorCause::InvalidFile) << name;
        EXPECT_EQ(error.m_strFileName, path);
    }

    // Root can open a file whatever its permission bits say, so the check holds only for ordinary
    // users.
    if (::geteuid() != 0) {
        const std::string locked = dir.WriteFile("locked.rtf", "{\\rtf1}").string();
        ::chmod(locked.c_str(), 0);
        EXPECT_EQ(DetectDocType(locked, error), -1);
        EXPECT_EQ(error.m_cause, FileErrorCause::AccessDenied);
    }
}

} // namespace
