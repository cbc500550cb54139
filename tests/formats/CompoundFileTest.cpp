/*
 * Builds compound files in memory and checks that streams are found by name and read back, and
 * that damaged files give a failed result instead of a crash or an endless loop. Damage to the
 * header, allocation table or directory makes FromBytes fail, while damage to a stream's own
 * sectors shows only when ReadStream gets that far.
 */
#include "formats/CompoundFile.h"

#include "CompoundFileWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CompoundFile, FindsAndReadsRootStreamsSmallAndLarge) {
    const std::string small = "summary bytes";
    // The format keeps streams under 4096 bytes in a separate mini stream, so 13 and 6000 bytes
    // take the two different reading paths.
    const std::string large = WordDocumentStream(0xA5EC, 193, 6000);
    const std::string bytes =
        BuildCompoundFile({{"WordDocument", large}, {"\005SummaryInformation", small}});
    const auto file = CompoundFile::FromBytes(bytes);
    ASSERT_TRUE(file);
    // Names match without regard to case.
    EXPECT_TRUE(file->HasStream("worddocument"));
    EXPECT_TRUE(file->HasStream("\005SummaryInformation"));
    EXPECT_FALSE(file->HasStream("1Table"));
    EXPECT_EQ(file->ReadStream("\005SummaryInformation", 100), small);
    // The second argument is an upper limit: 4 cuts the stream short, and 100000 returns just the
    // bytes there are.
    EXPECT_EQ(file->ReadStream("WordDocument", 4), large.substr(0, 4));
    EXPECT_EQ(file->ReadStream("WordDocument", 100000), large);
}

TEST(CompoundFile, BrokenFilesAreRefusedOrGiveNoStream) {
    const std::string good = BuildCompoundFile({{"WordDocument", std::string(5000, 'w')}});
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Overwrites bytes in place, so the file keeps its length and differs in one field only.
    auto patched = [&](size_t at, std::string with) {
        std::string b = good;
        b.replace(at, with.size(), with);
        return b;
    };
    // Values with zero bytes carry an explicit length, since a plain literal would end at its
    // first zero.
    const Case refused[] = {
        {"empty", ""},
        {"signature only", good.substr(0, 8)},
        {"truncated header", good.substr(0, 300)},
        {"header without sectors", good.substr(0, 512)},
        {"wrong byte order", patched(0x1C, "\xFF\xFF")},
        {"odd sector size", patched(0x1E, std::string("\x0A\x00", 2))},
        {"no allocation table", patched(0x2C, std::string(4, '\0'))},
        {"allocation table past the end", patched(0x2C, "\xFF\xFF\xFF\x7F")},
        {"directory past the end", patched(0x30, std::string("\x00\x01\x00\x00", 4))},
        // The directory sector's own table entry points back at itself.
        {"directory chain loops", patched(512 + 4, std::string("\x01\x00\x00\x00", 4))},
    };
    for (const Case& c : refused) {
        EXPECT_FALSE(CompoundFile::FromBytes(c.bytes)) << c.name;
    }
    // The stream's first sector points at itself: reading stops instead of going round.
    std::string looping = good;
    // The table starts right after the 512-byte header with four bytes per entry, so this is entry
    // 3, made to name sector 3 as its own successor.
    looping.replace(512 + 4 * 3, 4, std::string("\x03\x00\x00\x00", 4));
    const auto file = CompoundFile::FromBytes(looping);
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->ReadStream("WordDocument", 100000));
    // Cut short: the directory is there, the stream's last sectors are not.
    const std::string cut = good.substr(0, good.size() - 1000);
    const auto shortFile = CompoundFile::FromBytes(cut);
    ASSERT_TRUE(shortFile);
    EXPECT_TRUE(shortFile->HasStream("WordDocument"));
    EXPECT_FALSE(shortFile->ReadStream("WordDocument", 100000));
    // Four bytes lie in the first sector, which the cut left in place.
    EXPECT_TRUE(shortFile->ReadStream("WordDocument", 4));
}

} // namespace
