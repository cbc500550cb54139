// The property-table reader on arbitrary bytes; whatever it accepts is searched and must
// survive being written and read again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "database/PropertySearch.h"
#include "database/PropertyTable.h"

// Traps on a broken promise, so the fuzzer records the input as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    PropertyTable table;
    std::string error;
    if (!table.LoadFromBytes(bytes, error)) {
        // A rejected table must come with a message and hold no records.
        if (error.empty() || !table.Records().empty()) {
            __builtin_trap();
        }
        return 0;
    }
    PropertyTable again;
    // The round trip compares record counts only, not their contents.
    if (!again.LoadFromBytes(EncodePropertyTable(table.Terms(), table.Records()), error) ||
        again.Records().size() != table.Records().size()) {
        __builtin_trap();
    }
    PropertyQuery query;
    // One fixed query combines an element, a range and a term condition, so each accepted table
    // passes through all three.
    ElementCondition only;
    only.m_nRule = ElementRule::OnlyThese;
    only.m_elements.Add(26);
    only.m_bAllowHydrogenOxygen = true;
    query.m_lstElements = {only};
    query.m_hardness = PropertyRange{true, 2000, 4000};
    query.m_lstTerms = {{TermKind::Streak, {"white"}}};
    for (const bool similar : {false, true}) {
        query.m_bSimilar = similar;
        const PropertySearchResult result = SearchProperties(table, query);
        // Hits and unknowns together may not outnumber the records, as they would if records were
        // listed twice throughout.
        if (result.m_lstHits.size() + result.m_lstUnknown.size() > table.Records().size()) {
            __builtin_trap();
        }
        for (const SearchHit& hit : result.m_lstHits) {
            // A hit must point at an existing record and score from 1 to 100.
            if (hit.m_nRecord >= table.Records().size() || hit.m_nScore < 1 || hit.m_nScore > 100) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
