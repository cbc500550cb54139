/*
 * Checks how dialog text is parsed into an integer and how the range message is worded, with no
 * dialog or application needed.
 */
#include <gtest/gtest.h>

#include <climits>

#include "sheet/DataExchange.h"

TEST(DataExchange, ParsesWholeIntegersOnly) {
    struct Case {
        const char* szText;
        bool bOk;
        int nValue;
    };
    // Spaces around a number are accepted, but not inside it. Too many digits still count as
    // success, with the value clamped to the nearest int limit.
    const Case cases[] = {
        {"500", true, 500},
        {"  22 ", true, 22},
        {"-7", true, -7},
        {"+30", true, 30},
        {"", false, 0},
        {"   ", false, 0},
        {"12a", false, 0},
        {"1 2", false, 0},
        {"-", false, 0},
        {"99999999999", true, INT_MAX},
        {"-99999999999", true, INT_MIN},
    };
    for (const Case& c : cases) {
        int nValue = 0;
        EXPECT_EQ(ParseDialogInt(QString::fromLatin1(c.szText), nValue), c.bOk) << c.szText;
        if (c.bOk) {
            EXPECT_EQ(nValue, c.nValue) << c.szText;
        }
    }
}

TEST(DataExchange, RangeMessageNamesTheLimits) {
    EXPECT_EQ(IntegerRangeMessage(20, 10000),
              QStringLiteral("Please enter an integer between 20 and 10000."));
}
