#pragma once

#include <cstdint>
#include <string_view>

// One entry of the mineral index in memory, made from one IndexRecord. Owned by the
// MineralIndex; everything else only borrows pointers to it. The texts view the records the
// index holds and stay valid while the index is loaded.
struct IndexEntry {
    const IndexEntry* m_pNext = nullptr; // next in file order, null after the last
    const IndexEntry* m_pPrev = nullptr; // previous in file order, null before the first
    std::string_view m_strName;          // as shown to the user (Windows-1252)
    std::string_view m_strRef;           // data file name, or the name a synonym stands for
    int32_t m_nOffset = 0;               // byte offset of the entry's "@" line in m_strRef
    bool m_bAccepted = false;            // accepted species (not a variety, mixture, ...)
    bool m_bSynonym = false;
    std::string_view m_strFolded; // FoldAccents(m_strName), the key lookups compare
};
