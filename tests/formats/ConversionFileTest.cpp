/*
 * Runs CConversionFile against small test converters, one that passes text through and others that
 * fail, and checks what the caller, the target file and the progress display get to see. Reading
 * pulls converted text out in chunks, writing feeds text to the converter in blocks, and
 * destroying or committing the file ends the conversion. A running conversion blocks a second one,
 * so tests let each file end before they check its results. The last test covers which libraries a
 * converter folder accepts and how that decides the document types on offer.
 */
#include "formats/CConversionFile.h"
#include "formats/ConverterFolder.h"
#include "formats/DocTypeTable.h"
#include "formats/DocTypes.h"
#include "formats/ProgressDisplay.h"

#include "RecordingDisplay.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Makes text whose letters follow from their position, so lost, repeated or swapped blocks show up
// in a comparison. Pattern(6) gives "TESTef": the fifth character is 'a' + 4. The final resize
// matters only for sizes below 4.
std::string Pattern(size_t size) {
    std::string text = "TEST";
    while (text.size() < size) {
        text += static_cast<char>('a' + text.size() % 26);
    }
    text.resize(size);
    return text;
}

// Reads until Read returns 0, which marks the end. Chunks of 700 bytes do not divide a 4096-byte
// block evenly, so some reads fall across a block boundary. An exception from Read passes on to
// the caller.
std::string ReadThrough(CConversionFile& file) {
    std::string text;
    char chunk[700];
    for (size_t n; (n = file.Read(chunk, sizeof chunk)) != 0;) {
        text.append(chunk, n);
    }
    return text;
}

TEST(CConversionFile, ImportDeliversTheConvertersTextWithProgressThenTheIdleText) {
    TempDir dir;
    const std::string text = Pattern(10000);
    const std::string path = dir.WriteFile("in.tst", text).string();
    // Declared outside the inner block because the file keeps using the display until its
    // destructor, which must have run before the last text is checked.
    RecordingDisplay display;
    {
        CConversionFile file(TEST_CONVERTER_ECHO, &display);
        ASSERT_TRUE(file.HasLibrary());
        EXPECT_TRUE(file.AcceptsFile(path));
        ASSERT_TRUE(file.Open(path, CProgressFile::modeRead, nullptr));
        EXPECT_EQ(ReadThrough(file), text);
        // Past the end nothing is copied, so even a null buffer is accepted.
        EXPECT_EQ(file.Read(nullptr, 10), 0u);
    }
    // Must hold before the size() - 2 index below, so it stops the test when it fails.
    ASSERT_GE(display.m_texts.size(), 3u);
    EXPECT_NE(std::find(display.m_texts.begin(), display.m_texts.end(), "50% complete"),
              display.m_texts.end());
    EXPECT_EQ(display.m_texts[display.m_texts.size() - 2],
              "100% complete  Formatting ... please wait");
    EXPECT_EQ(display.m_texts.back(), "<idle>");
}

TEST(CConversionFile, EmptyImportFileStartsNoConversion) {
    TempDir dir;
    const std::string path = dir.WriteFile("empty.tst", "").string();
    // The failing flavour would throw at the first read if it ran.
    CConversionFile file(TEST_CONVERTER_FAILING, nullptr);
    ASSERT_TRUE(file.Open(path, CProgressFile::modeRead, nullptr));
    EXPECT_EQ(ReadThrough(file), "");
}

TEST(CConversionFile, ExportArrivesInBlockSizedPiecesTheLastShorter) {
    TempDir dir;
    const std::string out = (dir.Path() / "out.tst").string();
    // 2 * 4096 + 1808 is 10000 bytes, two full blocks and a remainder.
    const std::string rtf = Pattern(2 * CONVERTER_TRANSFER_SIZE + 1808);
    RecordingDisplay display;
    {
        CConversionFile file(TEST_CONVERTER_ECHO, &display);
        ASSERT_TRUE(file.Open(out, CProgressFile::modeWrite | CProgressFile::modeCreate, nullptr));
        file.Write(rtf.data(), rtf.size());
        // A separate Write makes its own piece: the single byte is not joined to the 1808 left
        // from the call before.
        file.Write("}", 1);
    }
    // No Commit is called: leaving the block ends the export, so the target is complete by now.
    EXPECT_EQ(ReadFileBytes(out), rtf + "}");
    EXPECT_EQ(ReadFileBytes(out + ".pieces"), "4096\n4096\n1808\n1\n");
    EXPECT_EQ(display.m_texts.front(), "Saving File.  Please Wait.");
    EXPECT_EQ(display.m_texts.back(), "<idle>");
}

// As the document saves: the target keeps its old content until the export has ended well.
TEST(CConversionFile, ExportReplacesTheTargetOnlyWhenTheConverterSucceeds) {
    constexpr unsigned kSaveFlags = CProgressFile::modeCreate | CProgressFile::modeReadWrite |
                                    CProgressFile::modeReplaceOnCommit;
    struct Case {
        const char* library;
        bool committed;
    };
    const Case cases[] = {{TEST_CONVERTER_ECHO, true}, {TEST_CONVERTER_FAILING, false}};
    // Each case has its own directory and an "old" target, so a replaced file cannot carry over
    // into the next case.
    for (const Case& c : cases) {
        TempDir dir;
        const std::string target = dir.WriteFile("report.tst", "old").string();
        const std::string rtf = Pattern(100);
        CConversionFile file(c.library, nullptr);
        ASSERT_TRUE(file.Open(target, kSaveFlags, nullptr));
        file.Write(rtf.data(), rtf.size());
        // All the text has been written, yet the target is untouched until Commit.
        EXPECT_EQ(ReadFileBytes(target), "old");
        FileError error;
        // Commit reports a failing converter through its result and the error object rather than
        // by throwing.
        EXPECT_EQ(file.Commit(&error), c.committed) << c.library;
        EXPECT_EQ(ReadFileBytes(target), c.committed ? rtf : "old") << c.library;
        EXPECT_EQ(error.m_cause, c.committed ? FileErrorCause::None : FileErrorCause::Generic);
    }
}

TEST(CConversionFile, ConverterFailingHalfwayGivesTheFileExceptionThenTheIdleText) {
    TempDir dir;
    const std::string in = dir.WriteFile("in.tst", Pattern(5000)).string();
    const std::string out = (dir.Path() / "out.tst").string();
    RecordingDisplay display;
    {
        CConversionFile file(TEST_CONVERTER_FAILING, &display);
        ASSERT_TRUE(file.Open(in, CProgressFile::modeRead, nullptr));
        // Caught by hand rather than with EXPECT_THROW, so that the cause and the empty file name
        // inside the exception can be checked.
        try {
            ReadThrough(file);
            ADD_FAILURE() << "no exception";
        } catch (const FileException& e) {
            EXPECT_EQ(e.Error().m_cause, FileErrorCause::Generic);
            EXPECT_TRUE(e.Error().m_strFileName.empty());
        }
    }
    // The idle text must come back after a failure too, or the display would go on showing
    // progress for a conversion that has ended.
    EXPECT_EQ(display.m_texts.back(), "<idle>");

    CConversionFile writer(TEST_CONVERTER_FAILING, nullptr);
    ASSERT_TRUE(writer.Open(out, CProgressFile::modeWrite | CProgressFile::modeCreate, nullptr));
    // Three blocks leave data still to hand over when the converter fails, so the failure surfaces
    // in Write itself.
    const std::string rtf = Pattern(3 * CONVERTER_TRANSFER_SIZE);
    EXPECT_THROW(writer.Write(rtf.data(), rtf.size()), FileException);
}

TEST(CConversionFile, ReaderStoppingEarlyEndsTheConversion) {
    TempDir dir;
    // Much longer than one block, so the converter still has text to deliver when the reader stops
    // after 100 bytes.
    const std::string in = dir.WriteFile("in.tst", Pattern(20000)).string();
    CConversionFile file(TEST_CONVERTER_ECHO, nullptr);
    ASSERT_TRUE(file.Open(in, CProgressFile::modeRead, nullptr));
    char chunk[100];
    EXPECT_EQ(file.Read(chunk, sizeof chunk), sizeof chunk);
    // The destructor must not wait for a reader that is gone.
}

TEST(CConversionFile, SecondOpenWhileOneRunsFailsCleanly) {
    TempDir dir;
    const std::string text = Pattern(9000);
    const std::string in = dir.WriteFile("in.tst", text).string();
    CConversionFile first(TEST_CONVERTER_ECHO, nullptr);
    ASSERT_TRUE(first.Open(in, CProgressFile::modeRead, nullptr));
    {
        CConversionFile second(TEST_CONVERTER_ECHO, nullptr);
        FileError error;
        // One conversion runs at a time: the second Open returns false with a Generic cause, and
        // the first must still deliver its whole text afterwards.
        EXPECT_FALSE(second.Open(in, CProgressFile::modeRead, &error));
        EXPECT_EQ(error.m_cause, FileErrorCause::Generic);
    }
    EXPECT_EQ(ReadThrough(first), text);
    // `first` still exists here; reading it to its end was enough to make room for a new
    // conversion.
    CConversionFile third(TEST_CONVERTER_ECHO, nullptr);
    ASSERT_TRUE(third.Open(in, CProgressFile::modeRead, nullptr));
    EXPECT_EQ(ReadThrough(third), text);
}

TEST(CConversionFile, OpenFailsBeforeAnyConversionWhenTheFileCannotBeOpened) {
    TempDir dir;
    CConversionFile file(TEST_CONVERTER_ECHO, nullptr);
    FileError error;
    // The cause is the specific FileNotFound, not the Generic one that conversion failures give.
    EXPECT_FALSE(file.Open((dir.Path() / "missing.tst").string(), CProgressFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, FileErrorCause::FileNotFound);
}

TEST(CConversionFile, PositionLengthSeekAndUnsupportedOperations) {
    CConversionFile file(TEST_CONVERTER_ECHO, nullptr);
    // The file was never opened: length and position are fixed answers, not measurements.
    EXPECT_EQ(file.GetLength(), 1u);
    EXPECT_EQ(file.GetPosition(), 0u);
    EXPECT_EQ(file.Seek(0, CConversionFile::begin), 0u);
    EXPECT_EQ(file.Seek(0, CConversionFile::end), 0u);
    // A move relative to the current position is accepted and ignored, whatever the offset; from
    // the beginning or the end only offset 0 passes, and others throw.
    EXPECT_EQ(file.Seek(25, CConversionFile::current), 0u);
    EXPECT_THROW(file.Seek(1, CConversionFile::begin), FileNotSupportedException);
    EXPECT_THROW(file.Seek(-1, CConversionFile::end), FileNotSupportedException);
    EXPECT_THROW(file.SetLength(0), FileNotSupportedException);
    EXPECT_THROW(file.Duplicate(), FileNotSupportedException);
    EXPECT_THROW(file.LockRange(0, 1), FileNotSupportedException);
    EXPECT_THROW(file.UnlockRange(0, 1), FileNotSupportedException);
    // Unlike the calls above, these two must not throw, even with no file open.
    file.Abort();
    file.Flush();
}

// A converter counts as present only when it loads from the converter folder and starts.
TEST(ConverterFolder, LibrariesThatCannotWorkDropTheirTypes) {
    TempDir dir;
    const auto install = [&](const char* name, const std::filesystem::path& from) {
        std::filesystem::copy_file(from, dir.Path() / name);
    };
    // This good converter stays in place through all cases, to show that a bad neighbour costs
    // only its own type.
    install("WRITE32.WPC", TEST_CONVERTER_ECHO);
    // The first case has a null library and therefore tests this text file, so it must stay first:
    // later cases overwrite the name.
    dir.WriteFile("MSWD6_32.WPC", "not a library");

    struct Case {
        const char* name;
        const char* library; // copied in under the Word name, or null
        std::filesystem::perms extra;
        bool present;
    };
    const Case cases[] = {
        {"fails to load", nullptr, std::filesystem::perms::none, false},
        {"loads and starts", TEST_CONVERTER_ECHO, std::filesystem::perms::none, true},
        {"start-up fails", TEST_CONVERTER_INIT_FAILING, std::filesystem::perms::none, false},
        {"group-writable", TEST_CONVERTER_ECHO, std::filesystem::perms::group_write, false},
        {"others-writable", TEST_CONVERTER_ECHO, std::filesystem::perms::others_write, false},
    };
    for (const Case& c : cases) {
        const std::filesystem::path word = dir.Path() / "MSWD6_32.WPC";
        if (c.library != nullptr) {
            // A fresh file each time: the loader knows a library by its file.
            std::filesystem::remove(word);
            std::filesystem::copy_file(c.library, word);
            // Sets the mode outright, so permission bits copied along with the library do not
            // decide the case. A library that its group or others may write to counts as absent.
            std::filesystem::permissions(word, std::filesystem::perms::owner_read |
                                                   std::filesystem::perms::owner_write | c.extra);
        }
        // A folder keeps what it loaded: each case asks a fresh one.
        const ConverterFolder folder(dir.Path().string());
        EXPECT_EQ(folder.IsPresent("MSWD6_32.WPC"), c.present) << c.name;
        // The table asks the folder through a reference, so the folder has to outlive it.
        DocTypeTable table([&](std::string_view name) { return folder.IsPresent(name); });
        EXPECT_EQ(table.CanRead(kDocTypeWord6), c.present) << c.name;
        EXPECT_EQ(table.CanWrite(kDocTypeWord6), c.present) << c.name;
        EXPECT_TRUE(table.CanRead(kDocTypeWrite)) << c.name;
    }
    std::filesystem::remove(dir.Path() / "WRITE32.WPC");
    // A fresh folder object sees the removal; an empty folder name finds no converter at all.
    EXPECT_FALSE(ConverterFolder(dir.Path().string()).IsPresent("WRITE32.WPC"));
    EXPECT_FALSE(ConverterFolder("").IsPresent("WRITE32.WPC"));
    // Only absolute paths are loaded: a bare name would go through the loader's search path.
    EXPECT_FALSE(CConversionFile("WRITE32.WPC", nullptr).HasLibrary());
}

} // namespace
