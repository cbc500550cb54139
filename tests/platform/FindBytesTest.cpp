#include <gtest/gtest.h>

#include <string>

#include "platform/FindBytes.h"

namespace {

TEST(FindBytesTest, FindsTheFirstPlaceAsStringFindDoes) {
    // Needles of one, two and more bytes, at and around the sixteen-byte steps, near the end,
    // with first and last bytes that stand in many places without the middle.
    const std::string text = std::string("mxxemine-mne, mi\xE9ne\0mine", 25) +
                             std::string(40, 'm') + "mine" + std::string(13, 'e') + "minemin";
    const std::string needles[] = {"",      "m",        "e",    "mine",
                                   "me",    "mi\xE9ne", "mne",  "minemin",
                                   "nemin", "mmmm",     "mmme", std::string(1, '\0'),
                                   "xyz",   "eeeem",    text,   text + "m"};
    for (const std::string& needle : needles) {
        for (size_t from = 0; from <= text.size(); ++from) {
            for (const size_t end : {text.size(), text.size() - 1, from + needle.size()}) {
                if (end < from || end > text.size()) {
                    continue;
                }
                const std::string_view window(text.data() + from, end - from);
                const size_t want = window.find(needle);
                const char* got = FindBytes(window.data(), window.data() + window.size(), needle);
                ASSERT_EQ(got == nullptr ? std::string_view::npos
                                         : static_cast<size_t>(got - window.data()),
                          want)
                    << ::testing::PrintToString(needle) << " from " << from << " to " << end;
            }
        }
    }
}

} // namespace
