#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct EntryLocality;

// The localities in report order, as indices into `localities`: ascending reversed name
// (ReverseLocalityName), ignoring case. Equal keys keep their file order. Throws
// std::bad_alloc when there is no memory for the sort. The sort keys are written past the
// end of `scratch`, whose size is as it was on return (its bytes past that are not kept).
std::vector<uint32_t> SortLocalityIndices(const std::vector<EntryLocality>& localities,
                                          std::string& scratch);

// The exact size of the section AppendLocalities writes for `localities`.
size_t LocalitiesBytes(const std::vector<EntryLocality>& localities);

// Appends the localities section of a mineral report: nothing for an empty list, otherwise
// the "Localities:" heading and each locality in sorted order with its comments. When there
// is no memory for the sort the section is left out and the rest of the report stands.
void AppendLocalities(std::string& report, const std::vector<EntryLocality>& localities);
