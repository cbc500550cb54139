#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "database/IndexEntry.h"
#include "database/IndexRecord.h"

// One entry of the main index looked up in "winorv32.idx" without loading the index, for a
// caller that needs that entry and nothing else (the command-line tool). The records are read
// in slices only as far as the entry, and the entry found is the one MineralIndex::Find finds
// after a Reload of the same file.
class IndexFileLookup final {
public:
    IndexFileLookup() = default;
    IndexFileLookup(const IndexFileLookup&) = delete;
    IndexFileLookup& operator=(const IndexFileLookup&) = delete;

    // Looks `name` up in the index file of the current folder. False when the file cannot be
    // opened; true otherwise, with Entry() the entry found or null.
    bool Find(std::string_view name);

    // Its texts view this object; it has no neighbours (GetNext and GetPrev are null).
    const IndexEntry* Entry() const { return m_entry ? &*m_entry : nullptr; }

private:
    void Take(const char* record, std::string_view folded);

    std::array<char, IndexRecord::kSize> m_record{};
    std::string m_strFolded;
    std::optional<IndexEntry> m_entry;
};
