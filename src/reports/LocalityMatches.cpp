#include "reports/LocalityMatches.h"

#include <cstring>
#include <new>

#include "database/LocalityName.h"

void LocalityMatches::Add(std::string_view locality, std::string_view mineral, bool bUncertain) {
    const size_t size = locality.size() + 1 + mineral.size();
    if (size > kSizeMask) {
        throw std::bad_alloc();
    }
    if (m_lstRecords.size() == m_lstRecords.capacity()) {
        m_lstRecords.reserve(m_lstRecords.empty() ? 1024 : m_lstRecords.size() * 2);
    }
    char* const key = Allocate(size);
    std::memcpy(key, locality.data(), locality.size());
    key[locality.size()] = '.';
    std::memcpy(key + locality.size() + 1, mineral.data(), mineral.size());
    m_lstRecords.push_back(
        Record{key, static_cast<uint32_t>(size),
               static_cast<uint32_t>(locality.size()) | (bUncertain ? kUncertain : 0)});
}

char* LocalityMatches::Allocate(size_t size) {
    if (size > m_nFree) {
        // A key longer than a quarter block gets a block of its own, so little room is lost.
        if (size > kBlockSize / 4) {
            m_lstBlocks.reserve(m_lstBlocks.size() + 1);
            m_lstBlocks.push_back(std::make_unique<char[]>(size));
            return m_lstBlocks.back().get();
        }
        m_lstBlocks.reserve(m_lstBlocks.size() + 1);
        // Not value-initialised: pages are touched only as keys fill them.
        m_lstBlocks.push_back(std::unique_ptr<char[]>(new char[kBlockSize]));
        m_pFree = m_lstBlocks.back().get();
        m_nFree = kBlockSize;
    }
    char* const at = m_pFree;
    m_pFree += size;
    m_nFree -= size;
    return at;
}

void LocalityMatches::clear() {
    std::vector<Record>().swap(m_lstRecords);
    std::vector<std::unique_ptr<char[]>>().swap(m_lstBlocks);
    m_pFree = nullptr;
    m_nFree = 0;
}

LocalityMatch LocalityMatches::operator[](size_t i) const {
    return LocalityMatch{ReverseLocalityName(Locality(i)), std::string(SortKey(i)),
                         std::string(Mineral(i)), IsUncertain(i)};
}

void LocalityMatches::Reorder(const std::vector<uint32_t>& order) {
    std::vector<Record> sorted;
    sorted.reserve(order.size());
    for (const uint32_t from : order) {
        sorted.push_back(m_lstRecords[from]);
    }
    m_lstRecords.swap(sorted);
}
