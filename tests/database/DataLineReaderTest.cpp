#include "database/DataLineReader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Read = std::pair<std::string, bool>; // the line and what ReadDataLine returned

std::vector<Read> ReadAll(const std::string& bytes, size_t calls) {
    std::istringstream in(bytes);
    std::vector<Read> reads;
    std::string line;
    for (size_t i = 0; i < calls; ++i) {
        const bool ok = ReadDataLine(in, line);
        reads.emplace_back(line, ok);
    }
    return reads;
}

TEST(DataLineReaderTest, LinesAsTheReadersSeeThem) {
    struct Case {
        const char* m_pszName;
        std::string m_strBytes;
        std::vector<Read> m_lstExpected;
    };
    const Case cases[] = {
        {"LF ends", "one\ntwo\n", {{"one", true}, {"two", true}, {"", false}, {"", false}}},
        {"CR LF", "one\r\ntwo\r\n", {{"one", true}, {"two", true}, {"", false}}},
        {"stray CRs", "o\rn\re\r\r\n\r", {{"one", true}, {"", false}}},
        {"empty lines", "\n\n", {{"", true}, {"", true}, {"", false}}},
        {"no final LF", "one\ntail", {{"one", true}, {"tail", false}, {"", false}}},
        {"empty stream", "", {{"", false}}},
        {"@ upper-cases 2nd", "@quartz\n@\xE9tain\n", {{"@Quartz", true}, {"@\xC9tain", true}}},
        {"@ alone", "@\n@1x\n", {{"@", true}, {"@1x", true}}},
        {"@ only first", "x@abc\n@ab@cd\n", {{"x@abc", true}, {"@Ab@cd", true}}},
        {"@ after CR", "@\rq\n", {{"@Q", true}}},
        {"NUL kept", std::string("a\0b\n", 4), {{std::string("a\0b", 3), true}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadAll(c.m_strBytes, c.m_lstExpected.size()), c.m_lstExpected) << c.m_pszName;
    }
}

TEST(DataLineReaderTest, LongLinesAreReadWhole) {
    const std::string longLine(100000, 'x');
    EXPECT_EQ(ReadAll(longLine + "\nnext\n", 2),
              (std::vector<Read>{{longLine, true}, {"next", true}}));
}

TEST(DataLineReaderTest, SetsEofSoCallersCanTestTheEndThemselves) {
    std::istringstream in("a\nb");
    std::string line;
    EXPECT_TRUE(ReadDataLine(in, line));
    EXPECT_FALSE(in.eof());
    EXPECT_FALSE(ReadDataLine(in, line));
    EXPECT_TRUE(in.eof());
    EXPECT_EQ(line, "b");
}

} // namespace
