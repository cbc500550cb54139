/*
 * Checks conversion between single-byte ANSI text and UTF-8 in both directions, including
 * characters and bytes without a counterpart.
 */
#include "platform/AnsiCodec.h"

#include <gtest/gtest.h>

namespace {

TEST(AnsiCodec, RoundTripsEveryByte) {
    std::string all;
    for (int i = 1; i < 256; ++i) {
        all += static_cast<char>(i);
    }
    EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(all)), all);
}

TEST(AnsiCodec, ConvertsKnownCharacters) {
    EXPECT_EQ(AnsiToUtf8("R\xF6merite \x80"), "R\xC3\xB6merite \xE2\x82\xAC");
    EXPECT_EQ(Utf8ToAnsi("\xC5\x92uvre"), "\x8Cuvre");
}

TEST(AnsiCodec, ReplacesWhatThePageLacksAndKeepsBrokenBytes) {
    // The two bytes form one character, so a single replacement is expected, not two.
    EXPECT_EQ(Utf8ToAnsi("\xCE\xB1-quartz"), "?-quartz"); // Greek alpha
    EXPECT_EQ(Utf8ToAnsi("\xCE\xB1", '_'), "_");
    EXPECT_EQ(Utf8ToAnsi("a\xE9z"), "a\xE9z");     // stray Latin-1 byte
    EXPECT_EQ(Utf8ToAnsi("\xE2\x82"), "\xE2\x82"); // truncated sequence
}

} // namespace
