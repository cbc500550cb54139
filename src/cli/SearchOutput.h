#pragma once

#include <ostream>
#include <vector>

#include "database/PropertySearch.h"

class PropertyTable;

enum class SearchFormat { Text, Tsv, Json };

// The records to list, in order, each with its hit when it is one (score, exactness).
struct SearchListing {
    size_t m_nRecord;
    const SearchHit* m_pHit; // null for an entry listed as unknown
};

// Text: one name a line, a similar search's score in front. TSV: a header, then one record
// a line with its properties. JSON: one object with the summary, the unknown counts and the
// results, one result a line. Names and terms in UTF-8.
void WriteSearchResults(std::ostream& out, SearchFormat format, const PropertyTable& table,
                        const PropertySearchResult& result,
                        const std::vector<SearchListing>& listing, bool similar);
