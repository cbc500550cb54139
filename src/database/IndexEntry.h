#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "database/IndexRecord.h"

class MineralIndex;

// One entry of the mineral index in memory: where its record lies in the bytes the index
// holds, and its folded key. Owned by the MineralIndex; everything else only borrows pointers
// to it. The texts view those bytes and stay valid while the index is loaded. The entries of
// an index lie one after the other in file order, so the neighbours are the places beside it.
// Kept small: the load writes one for every record.
class IndexEntry final {
public:
    // Left uninitialised, so that the index can allocate room for all entries without
    // writing it twice.
    IndexEntry() = default;

    // An entry without neighbours for `record` (IndexRecord::kSize bytes, which must outlive
    // it and stay where they are), whose folded key is `folded`.
    IndexEntry(const char* record, std::string_view folded)
        : IndexEntry(record, IndexRecord::NameIn(record).size(), folded, kFirst | kLast) {}

    // As shown to the user (Windows-1252).
    std::string_view GetName() const { return {m_pRecord, m_nNameLength}; }
    // The data file name, or the name a synonym stands for.
    std::string_view GetRef() const { return IndexRecord::RefIn(m_pRecord); }
    // Byte offset of the entry's "@" line in GetRef().
    int32_t GetOffset() const { return IndexRecord::OffsetIn(m_pRecord); }
    // An accepted species (not a variety, mixture, ...).
    bool IsAccepted() const { return IndexRecord::AcceptedIn(m_pRecord); }
    bool IsSynonym() const { return IndexRecord::SynonymIn(m_pRecord); }
    // FoldAccents(GetName()), the key lookups compare.
    std::string_view GetFolded() const { return {m_pFolded, m_nFoldedLength}; }

    // The next entry in file order, null after the last.
    const IndexEntry* GetNext() const { return (m_nPlace & kLast) != 0 ? nullptr : this + 1; }
    // The previous entry in file order, null before the first.
    const IndexEntry* GetPrev() const { return (m_nPlace & kFirst) != 0 ? nullptr : this - 1; }

private:
    friend class MineralIndex;

    // Only the index copies entries, into their places: a copy elsewhere would take the
    // places beside it for its neighbours.
    IndexEntry(const IndexEntry&) = default;
    IndexEntry& operator=(const IndexEntry&) = default;

    static constexpr uint8_t kFirst = 1;
    static constexpr uint8_t kLast = 2;

    // A name fills at most its field and folds to at most twice that.
    static_assert(2 * IndexRecord::kNameField <= UINT8_MAX);

    IndexEntry(const char* record, size_t nameLength, std::string_view folded, uint8_t place)
        : m_pRecord(record), m_pFolded(folded.data()),
          m_nNameLength(static_cast<uint8_t>(nameLength)),
          m_nFoldedLength(static_cast<uint8_t>(folded.size())), m_nPlace(place) {}

    const char* m_pRecord; // the entry's record
    const char* m_pFolded; // the folded name: the name itself when folding leaves it so
    uint8_t m_nNameLength;
    uint8_t m_nFoldedLength;
    uint8_t m_nPlace; // kFirst, kLast
};
