#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "database/MineralProperties.h"

class DatabaseDiagnostics;
struct SourceEntry;

// Collects the property table while the compiler goes through the species in index order.
class PropertyTableWriter final {
public:
    // Adds the record of one species, `ansiName` as the index writes it. Values the search
    // cannot read (a hardness that is not a figure, a crystal system not in the list, a
    // capital in the formula that names no element) are left out of the record, with a
    // warning naming the line.
    void AddSpecies(const SourceEntry& entry, const std::string& ansiName,
                    DatabaseDiagnostics& diag);

    // The bytes of "winorv32.prp".
    std::string Bytes() const;

private:
    uint16_t TermId(TermKind kind, std::string text);

    std::vector<PropertyTerm> m_lstTerms;
    std::map<std::pair<TermKind, std::string>, uint16_t> m_mapTermIds;
    std::vector<MineralProperties> m_lstRecords;
};
