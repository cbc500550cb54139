#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "reports/LocalityMatch.h"

// The matching lines of a locality search, held compactly: the bytes of every sort key in a
// few large blocks and one small record per match, so that a search with a hundred thousand
// matches makes a handful of allocations instead of two for each.
class LocalityMatches final {
public:
    LocalityMatches() = default;
    LocalityMatches(LocalityMatches&&) noexcept = default;
    LocalityMatches& operator=(LocalityMatches&&) noexcept = default;
    LocalityMatches(const LocalityMatches&) = delete;
    LocalityMatches& operator=(const LocalityMatches&) = delete;

    // Throws std::bad_alloc when there is no memory for it (or a key of 2 GB or more).
    void Add(std::string_view locality, std::string_view mineral, bool bUncertain);

    size_t size() const { return m_lstRecords.size(); }
    bool empty() const { return m_lstRecords.empty(); }
    // Frees everything.
    void clear();

    // The locality as written, ".", the mineral name.
    std::string_view SortKey(size_t i) const {
        const Record& r = m_lstRecords[i];
        return {r.m_pKey, r.m_nKeySize};
    }
    std::string_view Locality(size_t i) const {
        const Record& r = m_lstRecords[i];
        return {r.m_pKey, r.m_nLocalitySize & kSizeMask};
    }
    // The text after the line's first backslash.
    std::string_view Mineral(size_t i) const {
        const Record& r = m_lstRecords[i];
        const uint32_t skip = (r.m_nLocalitySize & kSizeMask) + 1;
        return {r.m_pKey + skip, r.m_nKeySize - skip};
    }
    bool IsUncertain(size_t i) const { return (m_lstRecords[i].m_nLocalitySize & kUncertain) != 0; }

    // A copy of match i with its group name made (tests, checks).
    LocalityMatch operator[](size_t i) const;

    // Puts the matches in the order given: order[i] names the match that goes to place i.
    // `order` is a permutation of 0..size()-1. Throws std::bad_alloc, the order then unchanged.
    void Reorder(const std::vector<uint32_t>& order);

private:
    static constexpr uint32_t kUncertain = uint32_t{1} << 31;
    static constexpr uint32_t kSizeMask = kUncertain - 1;
    static constexpr size_t kBlockSize = size_t{1} << 18;

    struct Record {
        const char* m_pKey;
        uint32_t m_nKeySize;
        uint32_t m_nLocalitySize; // and the uncertain mark in the top bit
    };

    char* Allocate(size_t size);

    std::vector<std::unique_ptr<char[]>> m_lstBlocks;
    char* m_pFree = nullptr;
    size_t m_nFree = 0;
    std::vector<Record> m_lstRecords;
};
