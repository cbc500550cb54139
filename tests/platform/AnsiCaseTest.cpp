#include "platform/AnsiCase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct CasePair {
    unsigned char upper;
    unsigned char lower;
};

TEST(AnsiCase, LettersOfThePageMapBothWays) {
    const CasePair pairs[] = {
        {'A', 'a'},   {'Z', 'z'},   {0xC0, 0xE0}, {0xC9, 0xE9}, {0xD6, 0xF6}, {0xD8, 0xF8},
        {0xDE, 0xFE}, {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8E, 0x9E}, {0x9F, 0xFF},
    };
    for (const CasePair& p : pairs) {
        EXPECT_EQ(AnsiToUpper(p.lower), p.upper) << int(p.lower);
        EXPECT_EQ(AnsiToLower(p.upper), p.lower) << int(p.upper);
    }
}

TEST(AnsiCase, BytesWithoutACaseStayAsTheyAre) {
    for (int c : {0xD7, 0xF7, 0xDF, 0xB5, int('1'), int('@'), int('['), 0x80}) {
        EXPECT_EQ(AnsiToUpper(c), c) << int(c);
        EXPECT_EQ(AnsiToLower(c), c) << int(c);
    }
}

TEST(AnsiCase, CompareIsZeroExactlyWhenEqualIgnoringCase) {
    EXPECT_EQ(AnsiCompareNoCase("QUARTZ", "quartz"), 0);
    EXPECT_EQ(AnsiCompareNoCase("R\xD6MERITE", "r\xF6merite"), 0);
    EXPECT_NE(AnsiCompareNoCase("Romerite", "R\xF6merite"), 0);
    EXPECT_NE(AnsiCompareNoCase("Quartz", "Quartz "), 0);
    EXPECT_TRUE(AnsiEqualNoCase('\xC4', '\xE4'));
    EXPECT_FALSE(AnsiEqualNoCase('\xDF', 's'));
}

TEST(AnsiCase, SortsAccentedLettersBesideTheirBase) {
    std::vector<std::string> names = {"Peru", "\xD6sterreich", "Zaire", "oman", "Austria"};
    std::sort(names.begin(), names.end(), AnsiLessNoCase);
    const std::vector<std::string> expected = {"Austria", "oman", "\xD6sterreich", "Peru", "Zaire"};
    EXPECT_EQ(names, expected);
    EXPECT_LT(AnsiCompareNoCase("Ab", "abc"), 0);
    EXPECT_GT(AnsiCompareNoCase("b", "A"), 0);
}

} // namespace
