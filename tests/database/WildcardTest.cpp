#include "database/Wildcard.h"

#include <gtest/gtest.h>

#include <string>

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
    // The "?"s after a "*" come first; a final run must end what they leave.
    {"*?b", "b", false},
    {"*?b", "ab", true},
    {"*?ab", "ab", false},
    {"*?*", "", false},
    {"*?*", "x", true},
    {"?*", "", false},
    {"?*", "a", true},
    // A final run is matched against the text after the earlier runs, not the whole text.
    {"*abc*cd", "abcd", false},
    {"*ab*cd", "abcd", true},
    {"*ab", "abab", true},
    {"*ab", "aba", false},
    // More of what only the first occurrence allows.
    {"*x?z", "xaxbz", false},
    {"*x?z", "axbz", true},
    {"*b?", "abcbd", false},
    {"*b?", "abc", true},
    // Bytes above 0x7F: the case pairs of Windows-1252, not a signed-char accident.
    {"\xFF*", "\x9Fx", true},
    {"*\xE9", "caf\xC9", true},
    {"*\x9A*", "x\x8Ay", true},
};

// A run of "*" is one "*": the same matches, and a long run costs nothing per text.
TEST(WildcardTest, ConsecutiveStarsCollapseToOne) {
    struct Case {
        std::string m_strPattern;
        std::string m_strCollapsed;
    };
    const Case cases[] = {
        {"", ""},
        {"*", "*"},
        {"**", "*"},
        {"a***b", "a*b"},
        {"***ite**", "*ite*"},
        {"*?*", "*?*"},
        {"?**?", "?*?"},
        {std::string(131000, '*') + "b" + std::string(131000, '*'), "*b*"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CollapseStars(c.m_strPattern), c.m_strCollapsed);
    }
    for (const WildcardCase& c : s_aCases) {
        std::string strDoubled;
        for (const char* p = c.m_pszPattern; *p != '\0'; ++p) {
            strDoubled += *p;
            if (*p == '*') {
                strDoubled += "**";
            }
        }
        EXPECT_EQ(MatchWildcard(c.m_pszText, CollapseStars(strDoubled)), c.m_bMatch)
            << "pattern '" << strDoubled << "' text '" << c.m_pszText << "'";
    }
}

TEST(WildcardTest, WalksThePatternWithoutBacktracking) {
    for (const WildcardCase& c : s_aCases) {
        EXPECT_EQ(MatchWildcard(c.m_pszText, c.m_pszPattern), c.m_bMatch)
            << "pattern '" << c.m_pszPattern << "' text '" << c.m_pszText << "'";
    }
}

} // namespace
