/*
 * Stores search matches as small records that point into shared text blocks. Adding a match copies
 * its text into the current block, then writes a record in the next slot; reading follows the
 * record back to the text. Blocks never move once made, so records can be swapped, moved or
 * reordered without touching the text.
 */
#include "reports/LocalityMatches.h"

#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "database/LocalityName.h"

void LocalityMatches::Add(std::string_view locality, std::string_view mineral, bool bUncertain) {
    // The mineral's size shares its 32 bits with the uncertain mark, so it must fit in 31.
    if (locality.size() >= kSizeMask || mineral.size() > kSizeMask) {
        throw std::bad_alloc();
    }
    if (m_nRecords == m_lstRecordBlocks.size() * kRecordsPerBlock) {
        m_lstRecordBlocks.reserve(m_lstRecordBlocks.size() + 1);
        m_lstRecordBlocks.push_back(std::unique_ptr<Record[]>(new Record[kRecordsPerBlock]));
    }
    const char* kept = nullptr;
    if (m_nRecords > 0) {
        // Only the latest record is compared, so a locality that returns after another one is
        // stored again and counted again.
        const Record& last = At(m_nRecords - 1);
        if (std::string_view(last.m_pLocality, last.m_nLocalitySize) == locality) {
            kept = last.m_pLocality;
        }
    }
    // A first "Bern" with "Quartz" takes 4 + 1 + 6 = 11 bytes; a following "Bern" takes only its
    // mineral's bytes.
    char* const room = Allocate((kept == nullptr ? locality.size() + 1 : 0) + mineral.size());
    char* mineralAt = room;
    if (kept == nullptr) {
        std::memcpy(room, locality.data(), locality.size());
        room[locality.size()] = '.';
        kept = room;
        mineralAt = room + locality.size() + 1;
        m_nLocalityBytes += locality.size();
        ++m_nLocalities;
    }
    m_nMineralBytes += mineral.size();
    std::memcpy(mineralAt, mineral.data(), mineral.size());
    At(m_nRecords) = Record{kept, mineralAt, static_cast<uint32_t>(locality.size()),
                            static_cast<uint32_t>(mineral.size()) | (bUncertain ? kUncertain : 0)};
    // Counted last, so when an allocation above throws, the list still holds just its earlier
    // matches.
    ++m_nRecords;
}

char* LocalityMatches::Allocate(size_t size) {
    if (size > m_nFree) {
        m_lstBlocks.reserve(m_lstBlocks.size() + 1);
        // A long text gets a block of its own, so little room is lost.
        if (size > kBlockSize / 4) {
            m_lstBlocks.push_back(std::make_unique<char[]>(size));
            return m_lstBlocks.back().get();
        }
        // Not value-initialised: pages are touched only as text fills them.
        m_lstBlocks.push_back(std::unique_ptr<char[]>(new char[kBlockSize]));
        m_pFree = m_lstBlocks.back().get();
        m_nFree = kBlockSize;
    }
    char* const at = m_pFree;
    m_pFree += size;
    m_nFree -= size;
    return at;
}

LocalityMatches& LocalityMatches::operator=(LocalityMatches&& other) noexcept {
    if (this != &other) {
        // Emptied first, so the swap hands `other` an empty list.
        clear();
        SwapWith(other);
    }
    return *this;
}

void LocalityMatches::SwapWith(LocalityMatches& other) noexcept {
    std::swap(m_lstBlocks, other.m_lstBlocks);
    std::swap(m_pFree, other.m_pFree);
    std::swap(m_nFree, other.m_nFree);
    std::swap(m_lstRecordBlocks, other.m_lstRecordBlocks);
    std::swap(m_nRecords, other.m_nRecords);
    std::swap(m_nMineralBytes, other.m_nMineralBytes);
    std::swap(m_nLocalityBytes, other.m_nLocalityBytes);
    std::swap(m_nLocalities, other.m_nLocalities);
}

void LocalityMatches::clear() {
    // Swapping with a temporary releases the vector's own storage too, which its clear() would
    // keep.
    std::vector<std::unique_ptr<Record[]>>().swap(m_lstRecordBlocks);
    m_nRecords = 0;
    m_nMineralBytes = 0;
    m_nLocalityBytes = 0;
    m_nLocalities = 0;
    std::vector<std::unique_ptr<char[]>>().swap(m_lstBlocks);
    m_pFree = nullptr;
    m_nFree = 0;
}

LocalityMatch LocalityMatches::operator[](size_t i) const {
    std::string key(LocalityAndDot(i));
    key += Mineral(i);
    return LocalityMatch{ReverseLocalityName(Locality(i)), std::move(key), std::string(Mineral(i)),
                         IsUncertain(i)};
}

// With order {2, 0, 1}, record 0 is held, 2 goes to place 0, 1 to place 2, and the held one to
// place 1.
void LocalityMatches::Reorder(std::vector<uint32_t>& order) {
    // In place, one cycle of the permutation at a time: no second list of records.
    constexpr uint32_t kPlaced = UINT32_MAX;
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i] == kPlaced) {
            continue;
        }
        const Record held = At(i);
        size_t at = i;
        for (;;) {
            const size_t from = order[at];
            order[at] = kPlaced;
            // The cycle is back at its start, whose record was overwritten first, so the held copy
            // fills the last place.
            if (from == i) {
                At(at) = held;
                break;
            }
            At(at) = At(from);
            at = from;
        }
    }
}
