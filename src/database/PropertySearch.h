#pragma once

#include <array>
#include <string>
#include <vector>

#include "database/PropertyQuery.h"

class PropertyTable;

// The properties a condition asks about, for the counts of entries that do not give them.
enum class SearchProperty {
    Formula,
    System,
    Hardness,
    Gravity,
    Colour,
    Streak,
    Lustre,
    Diaphaneity
};
inline constexpr int kSearchPropertyCount = 8;
// "formula", "crystal system", "hardness", "specific gravity", "colour", ...
std::string_view SearchPropertyName(SearchProperty property);

struct SearchHit {
    size_t m_nRecord = 0; // index into PropertyTable::Records()
    // A plain search: every range lies within the asked one and every term matched whole.
    // A similar search: a score of 100.
    bool m_bExact = false;
    int m_nScore = 100; // similar search: 1 to 100, how well the given properties fit
    double m_dFit = 1;  // the same before rounding, for the order
};

struct PropertySearchResult {
    // Plain search: the matches, exact ones first, each group by name.
    // Similar search: every species that fits any condition, best score first, then by name.
    std::vector<SearchHit> m_lstHits;
    // Plain search: the species that meet every condition they can be tested on but lack a
    // property asked about, by name; and how many lack each property.
    std::vector<size_t> m_lstUnknown;
    std::array<int, kSearchPropertyCount> m_aUnknownCounts{};
    bool m_bSimilar = false;
};

PropertySearchResult SearchProperties(const PropertyTable& table, const PropertyQuery& query);

// "12 matches, 340 with no hardness given, 20 with no streak given"; "1 match"; "0 matches".
// A similar search: "40 species fit some of the conditions; the best fits first".
std::string DescribeSearchResult(const PropertySearchResult& result);
