#pragma once

#include <string>
#include <vector>

struct EntryLocality;

// The localities in report order: ascending reversed name (ReverseLocalityName), ignoring
// case. Equal keys keep their file order. Throws std::bad_alloc when there is no memory for
// the sort.
std::vector<const EntryLocality*> SortLocalities(const std::vector<EntryLocality>& localities);

// Appends the localities section of a mineral report: nothing for an empty list, otherwise
// the "Localities:" heading and each locality in sorted order with its comments. When there
// is no memory for the sort the section is left out and the rest of the report stands.
void AppendLocalities(std::string& report, const std::vector<EntryLocality>& localities);
