#pragma once

#include <string>

// One line of the locality index whose locality matched a search.
struct LocalityMatch {
    std::string m_strGroupName; // the locality with its parts reversed: the group heading
    std::string m_strSortKey;   // the locality as written, ".", the mineral name
    std::string m_strMineral;   // the text after the line's first backslash
    bool m_bUncertain = false;  // the line carried the "?" mark
};
