#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "database/MineralProperties.h"

// The property table: the searchable properties of every species, in the file
// "winorv32.prp" beside the index. The database compiler writes it; its layout is in
// PropertyTableFormat.md beside this header.
// What a search tests of most species, packed so that a scan over all of them stays in the
// cache: the full records are read only for those that get past it.
struct PropertySummary {
    ElementSet m_elements;
    PropertyRange m_hardness;
    PropertyRange m_gravity;
    CrystalSystem m_nSystem = CrystalSystem::Unknown;
    uint8_t m_nTermKinds = 0;      // bit n: the record has terms of TermKind n
    uint64_t m_nTermBits = 0;      // bit (id % 64) for each of its term ids
    bool m_bKnowsElements = false; // a formula with at least one element
};

class PropertyTable final {
public:
    static constexpr const char* kFileName = "winorv32.prp";

    // Reads the table from bytes. On failure the table is empty and `error` says what is
    // wrong and at which byte.
    bool LoadFromBytes(std::string_view bytes, std::string& error);
    // Reads kFileName from `dir`.
    bool Load(const std::filesystem::path& dir, std::string& error);

    const std::vector<MineralProperties>& Records() const { return m_lstRecords; }
    const std::vector<PropertyTerm>& Terms() const { return m_lstTerms; }
    // The place of record `i` among the records sorted by name, ignoring case and accents.
    uint32_t NameRank(size_t i) const { return m_lstNameRank[i]; }
    // True when the records come in name order, as the compiler writes them.
    bool InNameOrder() const { return m_bInNameOrder; }
    // The summary of each record, in the same order.
    const std::vector<PropertySummary>& Summaries() const { return m_lstSummaries; }
    // The ids of the terms of one kind.
    const std::vector<uint16_t>& TermIdsOfKind(TermKind kind) const {
        return m_aTermIds[static_cast<size_t>(kind)];
    }
    // Every record's elements, packed, for the first pass of a search.
    const std::vector<ElementSet>& ElementSets() const { return m_lstElementSets; }

private:
    std::vector<MineralProperties> m_lstRecords;
    std::vector<PropertyTerm> m_lstTerms;
    std::vector<uint32_t> m_lstNameRank;
    bool m_bInNameOrder = true;
    std::vector<PropertySummary> m_lstSummaries;
    std::vector<ElementSet> m_lstElementSets;
    std::array<std::vector<uint16_t>, kTermKindCount> m_aTermIds;
};

// The table's bytes for `terms` and `records`; PropertyTable::LoadFromBytes reads them back.
// The caller keeps within the format's limits (names of 1 to 99 bytes, at most 255 term ids
// and element sets per record, term ids below the number of terms).
std::string EncodePropertyTable(const std::vector<PropertyTerm>& terms,
                                const std::vector<MineralProperties>& records);
