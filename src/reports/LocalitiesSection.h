#pragma once

#include <string>
#include <string_view>
#include <vector>

struct EntryLocality;

// One locality of a mineral report, with the key it is sorted by.
struct LocalityItem {
    std::string m_strKey;                       // ReverseLocalityName of the name
    const EntryLocality* m_pLocality = nullptr; // name and comments, borrowed from the entry
};

// Puts the localities in report order: ascending reversed name, ignoring case. Equal keys
// keep their file order. Throws std::bad_alloc when there is no memory for the items.
std::vector<LocalityItem> SortLocalityItems(const std::vector<EntryLocality>& localities);

// Appends the localities section of a mineral report: nothing for an empty list, otherwise
// the "Localities:" heading and each locality in sorted order with its comments. When there
// is no memory for the sort the section is left out and the rest of the report stands.
void AppendLocalities(std::string& report, const std::vector<EntryLocality>& localities);
