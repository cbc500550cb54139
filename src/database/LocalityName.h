#pragma once

#include <string>
#include <string_view>

// Reverses the comma-separated parts of a locality name so that localities sort and group
// by their last part first: "Mine, Valley, Country " -> "Country, Valley, Mine".
// One trailing space is removed first. The character right after each comma (normally a
// space) is skipped whatever it is, so "A,B" gives ", A"; a comma in the first position is
// not a separator. No length limit.
std::string ReverseLocalityName(std::string_view name);

// The same, appended to `out` (a buffer reused from line to line).
void AppendReversedLocalityName(std::string& out, std::string_view name);
