#include "database/LocalityName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LocalityNameTest, ReversesCommaSeparatedParts) {
    struct Case {
        std::string m_strName;
        std::string m_strReversed;
    };
    const Case cases[] = {
        {"A, B, C", "C, B, A"},
        {"Mine, Valley, Country ", "Country, Valley, Mine"},
        {"Mine, Valley, Country  ", "Country , Valley, Mine"}, // only one trailing space goes
        {"A,B", ", A"},                                        // the character after a comma goes
        {"A,,B", ", , A"},
        {"A,", ", A"},
        {"A,,,,", ", , , , A"}, // each comma at the end gives two characters for one
        {"A, ", ", A"},         // the trailing space goes first, then the comma is last
        {"Tsumeb", "Tsumeb"},
        {"Tsumeb ", "Tsumeb"},
        {", Tsumeb", ", Tsumeb"}, // a comma in first place is no separator
        {",", ","},
        {"", ""},
        {" ", ""},
        {"Mina \xC9l, M\xE9xico", "M\xE9xico, Mina \xC9l"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReverseLocalityName(c.m_strName), c.m_strReversed) << "'" << c.m_strName << "'";
    }
}

TEST(LocalityNameTest, LongNamesAreReversedWhole) {
    const std::string a(600, 'a');
    const std::string b(600, 'b');
    EXPECT_EQ(ReverseLocalityName(a + ", " + b), b + ", " + a);
}

} // namespace
