#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "database/MineralProperties.h"

// The property table: the searchable properties of every species, in the file
// "winorv32.prp" beside the index. The database compiler writes it; its layout is in
// PropertyTableFormat.md beside this header.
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
    // Which term kinds record `i` has: bit n for TermKind n.
    uint8_t TermKinds(size_t i) const { return m_lstTermKinds[i]; }

private:
    std::vector<MineralProperties> m_lstRecords;
    std::vector<PropertyTerm> m_lstTerms;
    std::vector<uint32_t> m_lstNameRank;
    std::vector<uint8_t> m_lstTermKinds;
};

// The table's bytes for `terms` and `records`; PropertyTable::LoadFromBytes reads them back.
// The caller keeps within the format's limits (names of 1 to 99 bytes, at most 255 term ids
// and element sets per record, term ids below the number of terms).
std::string EncodePropertyTable(const std::vector<PropertyTerm>& terms,
                                const std::vector<MineralProperties>& records);
