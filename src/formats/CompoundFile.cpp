/*
 * Reads named streams out of a compound file, from disk or from memory, through one ReadAt
 * function that hides which it is. Open and FromBytes build the object and hand it out only if
 * Load succeeds; Load checks the header and reads the allocation table, the directory and the mini
 * allocation table into vectors, which later calls only read. ReadStream finds the entry by name,
 * then follows its sector numbers through m_fat or, for small streams, m_miniFat. Numbers taken
 * from the file are bounded before they index a vector.
 */
#include "CompoundFile.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kMaxRegularSector = 0xFFFFFFFA;
constexpr uint32_t kNoStream = 0xFFFFFFFF;
constexpr size_t kHeaderDifatCount = 109;
constexpr size_t kEntrySize = 128;
constexpr uint8_t kTypeStream = 2;
constexpr uint8_t kTypeRoot = 5;
constexpr std::string_view kSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

uint16_t U16(const char* p) {
    // char may be signed, so each byte goes through uint8_t first; otherwise 0x80 and above would
    // spread sign bits into the result. Bytes 34 12 give 0x1234.
    return static_cast<uint16_t>(static_cast<uint8_t>(p[0]) | static_cast<uint8_t>(p[1]) << 8);
}
uint32_t U32(const char* p) {
    return U16(p) | static_cast<uint32_t>(U16(p + 2)) << 16;
}

char16_t FoldAscii(char16_t c) {
    return c >= u'a' && c <= u'z' ? c - u'a' + u'A' : c;
}

bool SameName(std::u16string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}
} // namespace

CompoundFile::CompoundFile(ReadAt readAt, uint64_t fileSize, int fd)
    : m_readAt(std::move(readAt)), m_fileSize(fileSize), m_fd(fd) {}

CompoundFile::~CompoundFile() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

std::unique_ptr<CompoundFile> CompoundFile::Open(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    auto readAt = [fd](uint64_t offset, char* buffer, size_t count) {
        size_t done = 0;
        while (done < count) {
            const ssize_t n =
                ::pread(fd, buffer + done, count - done, static_cast<off_t>(offset + done));
            if (n <= 0) {
                return false;
            }
            done += static_cast<size_t>(n);
        }
        return true;
    };
    // From here the object owns fd, so a failed Load closes it through the destructor.
    std::unique_ptr<CompoundFile> file(
        new CompoundFile(readAt, static_cast<uint64_t>(st.st_size), fd));
    return file->Load() ? std::move(file) : nullptr;
}

std::unique_ptr<CompoundFile> CompoundFile::FromBytes(std::string_view bytes) {
    auto readAt = [bytes](uint64_t offset, char* buffer, size_t count) {
        // Comparing count with what is left after offset avoids the sum offset + count, which
        // could wrap around.
        if (offset > bytes.size() || count > bytes.size() - offset) {
            return false;
        }
        std::memcpy(buffer, bytes.data() + offset, count);
        return true;
    };
    std::unique_ptr<CompoundFile> file(new CompoundFile(readAt, bytes.size(), -1));
    return file->Load() ? std::move(file) : nullptr;
}

bool CompoundFile::ReadSector(uint32_t sector, char* buffer) const {
    if (sector >= m_sectorCount) {
        return false;
    }
    // The header takes up the first sector-sized block, so sector 0 starts one sector in: with
    // 512-byte sectors, sector 2 is at byte 1536.
    return m_readAt((static_cast<uint64_t>(sector) + 1) * m_sectorSize, buffer, m_sectorSize);
}

std::vector<uint32_t> CompoundFile::Chain(const std::vector<uint32_t>& table, uint32_t start,
                                          size_t maxLength) const {
    std::vector<uint32_t> chain;
    std::vector<bool> seen(table.size(), false);
    uint32_t sector = start;
    while (sector != kEndOfChain) {
        // A number outside the table, a repeat or an overlong chain makes the whole result empty;
        // a start of kEndOfChain gives the same, so callers cannot tell the two apart.
        if (sector >= table.size() || seen[sector] || chain.size() >= maxLength) {
            return {};
        }
        seen[sector] = true;
        chain.push_back(sector);
        sector = table[sector];
    }
    return chain;
}

bool CompoundFile::Load() {
    char header[512];
    if (m_fileSize < sizeof header || !m_readAt(0, header, sizeof header) ||
        std::memcmp(header, kSignature.data(), kSignature.size()) != 0 ||
        U16(header + 0x1C) != 0xFFFE) {
        return false;
    }
    const uint16_t sectorShift = U16(header + 0x1E);
    const uint16_t miniShift = U16(header + 0x20);
    if ((sectorShift != 9 && sectorShift != 12) || miniShift != 6) {
        return false;
    }
    m_sectorSize = 1u << sectorShift;
    m_miniSectorSize = 1u << miniShift;
    m_miniCutoff = U32(header + 0x38);
    // The header's block is not counted, but a partial last sector is: 1536 bytes and 1500 bytes
    // both give 2 with 512-byte sectors. Reading the partial one then fails in m_readAt.
    m_sectorCount = static_cast<uint32_t>(
        std::min<uint64_t>((m_fileSize - 1) / m_sectorSize, kMaxRegularSector));
    const uint32_t fatSectors = U32(header + 0x2C);
    if (fatSectors == 0 || fatSectors > m_sectorCount) {
        return false;
    }

    // The sector numbers of the allocation table: 109 in the header, then the DIFAT chain.
    std::vector<uint32_t> fatList;
    for (size_t i = 0; i < kHeaderDifatCount && fatList.size() < fatSectors; ++i) {
        fatList.push_back(U32(header + 0x4C + 4 * i));
    }
    std::vector<char> sector(m_sectorSize);
    const size_t perSector = m_sectorSize / 4;
    uint32_t difat = U32(header + 0x44);
    for (uint32_t steps = 0; fatList.size() < fatSectors; ++steps) {
        if (steps >= m_sectorCount || !ReadSector(difat, sector.data())) {
            return false;
        }
        // The last word of the sector links to the next DIFAT sector, so a 512-byte sector holds
        // 128 words but only 127 table sector numbers.
        for (size_t i = 0; i + 1 < perSector && fatList.size() < fatSectors; ++i) {
            fatList.push_back(U32(sector.data() + 4 * i));
        }
        difat = U32(sector.data() + 4 * (perSector - 1));
    }
    m_fat.reserve(fatList.size() * perSector);
    for (const uint32_t fatSector : fatList) {
        if (!ReadSector(fatSector, sector.data())) {
            return false;
        }
        for (size_t i = 0; i < perSector; ++i) {
            m_fat.push_back(U32(sector.data() + 4 * i));
        }
    }

    const std::vector<uint32_t> dirChain = Chain(m_fat, U32(header + 0x30), m_sectorCount);
    if (dirChain.empty()) {
        return false;
    }
    for (const uint32_t dirSector : dirChain) {
        if (!ReadSector(dirSector, sector.data())) {
            return false;
        }
        for (size_t off = 0; off + kEntrySize <= m_sectorSize; off += kEntrySize) {
            const char* p = sector.data() + off;
            Entry entry;
            // The stored length is capped at the 64 bytes of the name field, so a larger value
            // cannot read beyond it. The i + 1 test makes an odd length drop its last byte.
            const size_t nameBytes = std::min<size_t>(U16(p + 64), 64);
            for (size_t i = 0; i + 1 < nameBytes; i += 2) {
                entry.m_name.push_back(static_cast<char16_t>(U16(p + i)));
            }
            while (!entry.m_name.empty() && entry.m_name.back() == u'\0') {
                entry.m_name.pop_back();
            }
            entry.m_type = static_cast<uint8_t>(p[66]);
            entry.m_left = U32(p + 68);
            entry.m_right = U32(p + 72);
            entry.m_child = U32(p + 76);
            entry.m_start = U32(p + 116);
            entry.m_size =
                sectorShift == 9 ? U32(p + 120) : U32(p + 120) | uint64_t{U32(p + 124)} << 32;
            m_entries.push_back(std::move(entry));
        }
    }
    // Lookups use m_entries[0] without checking, so a directory that is empty or does not begin
    // with the root must be rejected here.
    if (m_entries.empty() || m_entries[0].m_type != kTypeRoot) {
        return false;
    }

    const uint32_t miniFatSectors = U32(header + 0x40);
    if (miniFatSectors != 0 && U32(header + 0x3C) != kEndOfChain) {
        // A broken chain comes back empty and does not fail the load; non-empty small streams then
        // cannot be read, while larger ones still can.
        const std::vector<uint32_t> chain = Chain(m_fat, U32(header + 0x3C), m_sectorCount);
        for (const uint32_t miniFatSector : chain) {
            if (!ReadSector(miniFatSector, sector.data())) {
                return false;
            }
            for (size_t i = 0; i < perSector; ++i) {
                m_miniFat.push_back(U32(sector.data() + 4 * i));
            }
        }
    }
    return true;
}

const CompoundFile::Entry* CompoundFile::FindRootChild(std::string_view name) const {
    // The root's children form a tree through left and right links; each entry is visited at
    // most once, so a cycle ends the walk.
    std::vector<bool> seen(m_entries.size(), false);
    // The walk starts at the root's child and never follows m_child again, so streams inside
    // nested storages are not found. Both sides are searched, so the result does not depend on the
    // tree being sorted.
    std::vector<uint32_t> pending{m_entries[0].m_child};
    while (!pending.empty()) {
        const uint32_t index = pending.back();
        pending.pop_back();
        if (index == kNoStream || index >= m_entries.size() || seen[index]) {
            continue;
        }
        seen[index] = true;
        const Entry& entry = m_entries[index];
        if (entry.m_type == kTypeStream && SameName(entry.m_name, name)) {
            return &entry;
        }
        pending.push_back(entry.m_left);
        pending.push_back(entry.m_right);
    }
    return nullptr;
}

bool CompoundFile::HasStream(std::string_view name) const {
    return FindRootChild(name) != nullptr;
}

std::optional<std::string> CompoundFile::ReadStream(std::string_view name, size_t maxBytes) const {
    const Entry* entry = FindRootChild(name);
    if (entry == nullptr) {
        return std::nullopt;
    }
    const size_t wanted = static_cast<size_t>(std::min<uint64_t>(entry->m_size, maxBytes));
    std::string out;
    out.reserve(wanted);
    // The full size decides where the stream lives, not wanted: a 5000-byte stream read with
    // maxBytes 100 is still in regular sectors under a cutoff of 4096.
    if (entry->m_size >= m_miniCutoff) {
        std::vector<char> sector(m_sectorSize);
        std::vector<bool> seen(m_fat.size(), false);
        uint32_t current = entry->m_start;
        // Only as many sectors as needed are followed: 1000 bytes take 512 from the first and 488
        // from the second. An empty stream ends the loop at once, without its start being looked
        // at.
        while (out.size() < wanted) {
            if (current >= m_fat.size() || seen[current] || !ReadSector(current, sector.data())) {
                return std::nullopt;
            }
            seen[current] = true;
            out.append(sector.data(), std::min<size_t>(m_sectorSize, wanted - out.size()));
            current = m_fat[current];
        }
        return out;
    }
    // Small streams live in the mini stream, itself a regular stream of the root entry.
    const std::vector<uint32_t> miniChain = Chain(m_fat, m_entries[0].m_start, m_sectorCount);
    const uint32_t perSector = m_sectorSize / m_miniSectorSize;
    std::vector<char> mini(m_miniSectorSize);
    std::vector<bool> seen(m_miniFat.size(), false);
    uint32_t current = entry->m_start;
    while (out.size() < wanted) {
        if (current >= m_miniFat.size() || seen[current] ||
            current / perSector >= miniChain.size()) {
            return std::nullopt;
        }
        seen[current] = true;
        // Take mini sector 19 with 512-byte sectors, which hold 8 mini sectors each: 19 / 8 = 2
        // picks the third sector of miniChain, and 19 % 8 = 3 adds 192 bytes. If that sector is
        // number 10, the offset is 11 * 512 + 192 = 5824.
        const uint64_t offset = (uint64_t{miniChain[current / perSector]} + 1) * m_sectorSize +
                                uint64_t{current % perSector} * m_miniSectorSize;
        if (!m_readAt(offset, mini.data(), m_miniSectorSize)) {
            return std::nullopt;
        }
        out.append(mini.data(), std::min<size_t>(m_miniSectorSize, wanted - out.size()));
        current = m_miniFat[current];
    }
    return out;
}
