#pragma once

#include <string>
#include <string_view>

// One line of the locality index "global.loc":
//   lead character (any, never looked at), optional "?" (uncertain occurrence), locality,
//   backslash, mineral name (the rest of the line).
struct LocalityLine {
    bool m_bUncertain = false; // a "?" directly after the lead character
    std::string m_strLocality; // after the lead character and the mark, up to the backslash
    std::string m_strRaw;      // after the lead character up to the backslash, mark included
    std::string m_strMineral;  // everything after the first backslash
};

// The same parts as views into the line, for readers that copy only what they keep.
struct LocalityLineParts {
    bool m_bUncertain = false;
    std::string_view m_strLocality;
    std::string_view m_strRaw;
    std::string_view m_strMineral;
};

// Splits one line into views. False (and `out` untouched) when the line has no backslash
// after its lead character.
bool SplitLocalityLine(std::string_view line, LocalityLineParts& out);

// Splits one line. False (and `out` untouched) when the line has no backslash after its
// lead character; readers skip such lines.
bool ParseLocalityLine(std::string_view line, LocalityLine& out);

// Copies the parts of a split line into `out`.
void AssignLocalityLine(const LocalityLineParts& parts, LocalityLine& out);
