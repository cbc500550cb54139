// What the readers of the database refuse to read: anything but a regular file, and data
// files named outside the database folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

#include "FixtureDatabase.h"
#include "TempDir.h"
#include "database/LocalityIndexReader.h"
#include "database/MineralEntryReader.h"
#include "database/MineralIndex.h"

namespace {

namespace fs = std::filesystem;

// A name in the folder that is no regular file: each would block, never end, or read nothing.
enum class Kind { Pipe, Device, Folder };

void MakeNonRegular(const fs::path& path, Kind kind) {
    fs::remove_all(path);
    switch (kind) {
    case Kind::Pipe:
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        break;
    case Kind::Device:
        fs::create_symlink("/dev/null", path);
        break;
    case Kind::Folder:
        fs::create_directory(path);
        break;
    }
}

TEST(DatabaseFilesTest, EveryReaderRefusesWhatIsNoRegularFile) {
    for (const Kind kind : {Kind::Device, Kind::Pipe, Kind::Folder}) {
        SCOPED_TRACE(static_cast<int>(kind));
        TempDir dir;
        const ScopedCurrentDir cd(dir.Path());

        MakeNonRegular(dir.Path() / MineralIndex::kFileName, kind);
        MineralIndex index;
        EXPECT_FALSE(index.Reload(nullptr));

        MakeNonRegular(dir.Path() / LocalityIndexReader::kFileName, kind);
        LocalityIndexReader reader;
        EXPECT_FALSE(reader.Open());

        MakeNonRegular(dir.Path() / "q.dat", kind);
        EXPECT_EQ(ReadMineralEntry(std::string("q.dat"), 0).m_nResult, EntryReadResult::CannotOpen);
    }
}

// Relative names are kept as written; a name that leaves the folder is refused, even when the
// file it names holds a good entry.
TEST(DatabaseFilesTest, DataFilesOutsideTheFolderAreRefused) {
    TempDir dir;
    dir.WriteFile("outside.dat", "@Quartz\n#Formula:\n\\SiO^2\n");
    const fs::path folder = dir.Path() / "db";
    dir.WriteFile("db/sub/q.dat", "@Quartz\n#Formula:\n\\SiO^2\n");
    const ScopedCurrentDir cd(folder);
    struct Case {
        std::string m_strName;
        EntryReadResult m_nResult;
    };
    const Case cases[] = {
        {"sub/q.dat", EntryReadResult::Read},
        {"./sub/q.dat", EntryReadResult::Read},
        {"../outside.dat", EntryReadResult::CannotOpen},
        {"sub/../../outside.dat", EntryReadResult::CannotOpen},
        {"sub/..", EntryReadResult::CannotOpen},
        {(dir.Path() / "outside.dat").string(), EntryReadResult::CannotOpen},
        {(folder / "sub/q.dat").string(), EntryReadResult::CannotOpen},
        {"/dev/zero", EntryReadResult::CannotOpen},
    };
    for (const Case& c : cases) {
        const MineralEntry entry = ReadMineralEntry(c.m_strName, 0);
        EXPECT_EQ(entry.m_nResult, c.m_nResult) << c.m_strName;
        EXPECT_EQ(entry.m_lstLines.size(), c.m_nResult == EntryReadResult::Read ? 2u : 0u)
            << c.m_strName;
    }
}

// One entry may not read more than a bound, however long the file goes on without another.
TEST(DatabaseFilesTest, AnEntryLargerThanTheBoundIsRefused) {
    TempDir dir;
    constexpr size_t kBound = 4096;
    const std::string line = "/" + std::string(99, 'x') + "\n";
    std::string big = "@Quartz\n#Formula:\n";
    while (big.size() <= kBound) {
        big += line;
    }
    std::string fits = "@Rutile\n";
    while (fits.size() + line.size() < kBound) {
        fits += line;
    }
    dir.WriteFile("big.dat", big + fits + "@Zircon\n");
    const ScopedCurrentDir cd(dir.Path());
    EXPECT_EQ(ReadMineralEntry(std::string("big.dat"), 0, kBound).m_nResult,
              EntryReadResult::TooLarge);
    EXPECT_TRUE(ReadMineralEntry(std::string("big.dat"), 0, kBound).m_lstLines.empty());
    const MineralEntry next =
        ReadMineralEntry(std::string("big.dat"), static_cast<int32_t>(big.size()), kBound);
    EXPECT_EQ(next.m_nResult, EntryReadResult::Read);
    EXPECT_EQ(next.m_lstLines.size(), (fits.size() - 8) / line.size());
    EXPECT_GT(kMaxEntryBytes, size_t{1} << 20) << "real entries run to about a megabyte";

    // One line longer than the bound, with or without an end: never read whole.
    for (const char* end : {"", "\n", "\n@Zircon\n"}) {
        dir.WriteFile("line.dat", "@Quartz\n#Formula:\n/" + std::string(3 * kBound, 'x') + end);
        EXPECT_EQ(ReadMineralEntry(std::string("line.dat"), 0, kBound).m_nResult,
                  EntryReadResult::TooLarge)
            << std::string_view(end).size();
    }
}

} // namespace
