#include "database/Wildcard.h"

#include <gtest/gtest.h>

namespace {

struct WildcardCase {
    const char* m_pszPattern;
    const char* m_pszText;
    bool m_bMatch;
};

const WildcardCase s_aCases[] = {
    {"", "", true},
    {"", "a", false},
    {"*", "", true},
    {"*", "anything at all", true},
    {"a?c", "abc", true},
    {"a?c", "ABC", true},
    {"a?c", "ac", false},
    {"a?c", "abcd", false},
    {"*ite", "Calcite", true},
    {"*ite", "CALCITE", true},
    {"*ite", "ite", true},
    {"*ite", "it", false},
    {"*ite", "Calcites", false},
    {"*ab?d", "abxabcd", false}, // first occurrence only: no backtracking
    {"*ab?d", "xxabcd", true},
    {"*??", "ab", true},
    {"*??", "abcdef", true},
    {"*??", "a", false},
    {"*b*", "", false},
    {"*b*", "acd", false},
    {"*b*", "xbx", true},
    {"*b*", "b", true},
    {"q*", "Quartz", true},
    {"q*", "", false},
    {"quartz", "Quartz", true},
    {"quartz", "Quart", false},
    {"quart", "Quartz", false},
    {"Qu*tz", "Quartz", true},
    {"Qu*tz", "Qutz", true},
    {"Qu*tz", "Quartzite", false},
    {"*ar*z", "Quartz", true},
    {"**", "", true},
    {"a**", "a", true},
    {"*?", "", false},
    {"*?a*", "xa", true},
    {"*a*a", "aXa", true},
    {"*a*a", "aa", true},
    {"*a*a", "a", false},
    {"*ite*ite", "ititeite", true},
    {"?", "", false},
    {"\xE9*", "\xC9tain", true}, // case ignored for accented letters too
    {"\xE9*", "etain", false},   // but accents are not ignored
    {"*\xDF", "Gro\xDF", true},
};

TEST(WildcardTest, WalksThePatternWithoutBacktracking) {
    for (const WildcardCase& c : s_aCases) {
        EXPECT_EQ(MatchWildcard(c.m_pszText, c.m_pszPattern), c.m_bMatch)
            << "pattern '" << c.m_pszPattern << "' text '" << c.m_pszText << "'";
    }
}

} // namespace
