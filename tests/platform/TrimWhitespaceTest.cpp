/*
 * Checks that TrimWhitespace removes blanks from both ends, keeps those between words, and turns
 * empty or all-blank text into an empty view.
 */
#include "platform/TrimWhitespace.h"

#include <gtest/gtest.h>

namespace {

TEST(TrimWhitespace, CutsBlanksAtBothEndsOnly) {
    struct Case {
        std::string_view text;
        std::string_view expected;
    };
    const Case cases[] = {
        {"", ""},
        {" \t\r\n\v\f", ""},
        {"Quartz", "Quartz"},
        {"  Quartz\r\n", "Quartz"},
        {"\tRose quartz ", "Rose quartz"},
        {"a", "a"},
        {"\xA0Quartz\xA0", "\xA0Quartz\xA0"}, // a no-break space is no blank
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrimWhitespace(c.text), c.expected) << '"' << c.text << '"';
    }
}

} // namespace
