#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "reports/LocalityMatch.h"

// The matching lines of a locality search, held compactly: the text in a few large blocks
// and one small record per match. The lines of one locality stand together in the index, so
// a locality is kept once for the run of lines that share it, with the mineral of each line
// after it; a search with a hundred thousand matches makes a handful of allocations.
class LocalityMatches final {
public:
    LocalityMatches() = default;
    // The list moved from is left empty, with no room it could write into.
    LocalityMatches(LocalityMatches&& other) noexcept { SwapWith(other); }
    LocalityMatches& operator=(LocalityMatches&& other) noexcept;
    LocalityMatches(const LocalityMatches&) = delete;
    LocalityMatches& operator=(const LocalityMatches&) = delete;

    // Throws std::bad_alloc when there is no memory for it (or a part of 2 GB or more).
    void Add(std::string_view locality, std::string_view mineral, bool bUncertain);

    size_t size() const { return m_nRecords; }
    bool empty() const { return m_nRecords == 0; }
    // Frees everything.
    void clear();

    // The locality as written followed by "." (the same bytes in the same place for every
    // match of one run of lines), and the mineral: together the sort key.
    std::string_view LocalityAndDot(size_t i) const {
        const Record& r = At(i);
        return {r.m_pLocality, size_t{r.m_nLocalitySize} + 1};
    }
    std::string_view Locality(size_t i) const {
        const Record& r = At(i);
        return {r.m_pLocality, r.m_nLocalitySize};
    }
    // The text after the line's first backslash.
    std::string_view Mineral(size_t i) const {
        const Record& r = At(i);
        return {r.m_pMineral, r.m_nMineralSize & kSizeMask};
    }
    bool IsUncertain(size_t i) const { return (At(i).m_nMineralSize & kUncertain) != 0; }

    // The bytes of all minerals, and of the localities kept (once for each run of lines), and
    // how many were kept: what a report of the matches can be reckoned from.
    size_t MineralBytes() const { return m_nMineralBytes; }
    size_t KeptLocalityBytes() const { return m_nLocalityBytes; }
    size_t KeptLocalities() const { return m_nLocalities; }

    // A copy of match i with its sort key and group name made (tests, checks).
    LocalityMatch operator[](size_t i) const;

    // Puts the matches in the order given: order[i] names the match that goes to place i.
    // `order` is a permutation of 0..size()-1; it is used up (left in no useful order).
    void Reorder(std::vector<uint32_t>& order);

private:
    static constexpr uint32_t kUncertain = uint32_t{1} << 31;
    static constexpr uint32_t kSizeMask = kUncertain - 1;
    static constexpr size_t kBlockSize = size_t{1} << 18;

    struct Record {
        const char* m_pLocality; // followed by "."
        const char* m_pMineral;
        uint32_t m_nLocalitySize;
        uint32_t m_nMineralSize; // and the uncertain mark in the top bit
    };

    // Records in blocks, so that growing never copies them nor touches twice their memory.
    static constexpr size_t kRecordShift = 12;
    static constexpr size_t kRecordsPerBlock = size_t{1} << kRecordShift;

    const Record& At(size_t i) const {
        return m_lstRecordBlocks[i >> kRecordShift][i & (kRecordsPerBlock - 1)];
    }
    Record& At(size_t i) {
        return m_lstRecordBlocks[i >> kRecordShift][i & (kRecordsPerBlock - 1)];
    }

    char* Allocate(size_t size);
    void SwapWith(LocalityMatches& other) noexcept;

    std::vector<std::unique_ptr<char[]>> m_lstBlocks;
    char* m_pFree = nullptr;
    size_t m_nFree = 0;
    std::vector<std::unique_ptr<Record[]>> m_lstRecordBlocks;
    size_t m_nRecords = 0;
    size_t m_nMineralBytes = 0;
    size_t m_nLocalityBytes = 0;
    size_t m_nLocalities = 0;
};
