#pragma once

#include <string>
#include <string_view>

// True when the whole text matches the whole pattern, ignoring case (Windows-1252).
// "?" matches exactly one character, "*" any run. After a "*", the literal run that follows
// is taken at its first occurrence only (no backtracking), except that a run ending the
// pattern must end the text: "*ab?d" fails on "abxabcd".
bool MatchWildcard(std::string_view text, std::string_view pattern);

// The pattern with each run of "*" made one "*": it matches exactly what the pattern
// matches, and a run costs nothing for each text it is matched against.
std::string CollapseStars(std::string_view pattern);
