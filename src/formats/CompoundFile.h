#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A read-only reader of the structured-storage (compound) file format, enough to find and
// read the streams of the root storage. Every sector number, chain and size is checked
// against the file, so a hostile file gives "no such stream", never a loop or a huge
// allocation.
class CompoundFile final {
public:
    // Reads `count` bytes at `offset`; false when the file has fewer.
    using ReadAt = std::function<bool(uint64_t offset, char* buffer, size_t count)>;

    // Null when the file cannot be read or is not a well-formed compound file.
    static std::unique_ptr<CompoundFile> Open(const std::string& path);
    // Over bytes in memory, which must outlive the reader.
    static std::unique_ptr<CompoundFile> FromBytes(std::string_view bytes);

    // Whether the root storage holds a stream of this name (ASCII, letter case ignored, as
    // the format compares names).
    bool HasStream(std::string_view name) const;
    // The first `maxBytes` bytes of a root stream (fewer when it is shorter), or nothing.
    std::optional<std::string> ReadStream(std::string_view name, size_t maxBytes) const;

    ~CompoundFile();
    CompoundFile(const CompoundFile&) = delete;
    CompoundFile& operator=(const CompoundFile&) = delete;

private:
    struct Entry {
        std::u16string m_name;
        uint8_t m_type = 0;
        uint32_t m_left = 0, m_right = 0, m_child = 0;
        uint32_t m_start = 0;
        uint64_t m_size = 0;
    };

    CompoundFile(ReadAt readAt, uint64_t fileSize, int fd);
    bool Load();
    bool ReadSector(uint32_t sector, char* buffer) const;
    // Follows a chain in `table` from `start`; empty when the chain is broken or loops.
    std::vector<uint32_t> Chain(const std::vector<uint32_t>& table, uint32_t start,
                                size_t maxLength) const;
    const Entry* FindRootChild(std::string_view name) const;

    ReadAt m_readAt;
    uint64_t m_fileSize;
    int m_fd;
    uint32_t m_sectorSize = 512;
    uint32_t m_miniSectorSize = 64;
    uint32_t m_miniCutoff = 4096;
    uint32_t m_sectorCount = 0;
    std::vector<uint32_t> m_fat;
    std::vector<uint32_t> m_miniFat;
    std::vector<Entry> m_entries;
};
