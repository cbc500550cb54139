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

int Sign(int n) {
    return (n > 0) - (n < 0);
}

// The comparison as written: base letters first, then the length, then the first difference
// in lower case.
int Reference(std::string_view a, std::string_view b) {
    const auto base = [](char c) {
        const unsigned char lower = AnsiToLower(static_cast<unsigned char>(c));
        // The alphabet's letters with an accent sort as their base letter.
        return lower == 0xE4   ? static_cast<unsigned char>('a')
               : lower == 0xFF ? static_cast<unsigned char>('y')
                               : lower;
    };
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        if (base(a[i]) != base(b[i])) {
            return base(a[i]) < base(b[i]) ? -1 : 1;
        }
    }
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    for (size_t i = 0; i < n; ++i) {
        const unsigned char la = AnsiToLower(static_cast<unsigned char>(a[i]));
        const unsigned char lb = AnsiToLower(static_cast<unsigned char>(b[i]));
        if (la != lb) {
            return la < lb ? -1 : 1;
        }
    }
    return 0;
}

// Every text of up to two characters over an alphabet that holds what the comparison treats
// specially: case pairs, an accented form of a base letter, bytes with no case, the lowest and
// the highest byte.
TEST(AnsiCase, ComparisonAndEqualityFollowBaseLetterLengthThenCase) {
    const std::string alphabet = {'\0', 'a', 'A', '\xE4', '\xC4', 'b', '\xDF', '\xFF', ' '};
    std::vector<std::string> texts = {""};
    for (size_t from = 0, length = 0; length < 2; ++length) {
        const size_t to = texts.size();
        for (size_t i = from; i < to; ++i) {
            for (const char c : alphabet) {
                texts.push_back(texts[i] + c);
            }
        }
        from = to;
    }
    // With a shared beginning in front, long enough to be skipped a word at a time.
    const std::string lead = "Tsumeb, Otavi, Namibia.";
    for (size_t i = 0; i < texts.size(); ++i) {
        for (size_t j = 0; j < texts.size(); ++j) {
            const int expected = Sign(Reference(texts[i], texts[j]));
            ASSERT_EQ(Sign(AnsiCompareNoCase(texts[i], texts[j])), expected) << i << " " << j;
            ASSERT_EQ(Sign(AnsiCompareNoCase(lead + texts[i], lead + texts[j])), expected)
                << i << " " << j;
            ASSERT_EQ(AnsiEqualNoCase(texts[i], texts[j]), expected == 0) << i << " " << j;
        }
    }
}

} // namespace
