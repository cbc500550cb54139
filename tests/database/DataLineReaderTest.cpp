/*
 * Pins down how one line is read from a data stream: a line feed ends it, carriage returns are
 * dropped, and after a leading @ the next character is made upper case. The result is true only
 * when a line feed was met, so a false result may still carry a last, unfinished line. Small
 * streams in memory cover these rules, and a real file covers lines that cross buffer edges.
 */
#include "database/DataLineReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "TempDir.h"

namespace {

using Read = std::pair<std::string, bool>; // the line and what ReadDataLine returned

// Makes a fixed number of calls instead of stopping at false, so reads past the end are recorded
// too. One string is reused throughout, so text left over from an earlier line would show up.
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
    // Carriage returns go before the @ rule applies: "@\rq" becomes "@q" and then "@Q". In "stray
    // CRs" the last byte is a lone carriage return without a line feed, so that read gives an
    // empty line and false. Upper-casing reaches beyond ASCII, as E9 becomes C9.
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
    // The unfinished "b" is delivered together with false, so a caller that drops the line on
    // false loses data.
    EXPECT_FALSE(ReadDataLine(in, line));
    EXPECT_TRUE(in.eof());
    EXPECT_EQ(line, "b");
}

TEST(DataLineReaderTest, TheEndLeavesTheStreamUsableForASeek) {
    // Also when the read that meets the end finds nothing at all (after a final line feed).
    for (const std::string bytes : {"a\nb", "a\nb\n"}) {
        std::istringstream in(bytes);
        std::string line;
        while (ReadDataLine(in, line)) {
        }
        EXPECT_TRUE(in.eof()) << bytes;
        // seekg clears the end flag by itself but does nothing on a failed stream, so the reader
        // must not set the fail flag even when it finds no bytes.
        EXPECT_FALSE(in.fail()) << bytes;
        // Offset 2 is the "b" in both inputs, after "a" and the line feed.
        in.seekg(2);
        ASSERT_TRUE(in.good()) << bytes;
        ReadDataLine(in, line);
        EXPECT_EQ(line, "b") << bytes;
    }
}

// A file read through its stream buffer: lines of every length around the buffer's size,
// carriage returns at the edges, must come out as a plain split of the bytes says.
TEST(DataLineReaderTest, FileLinesAcrossBufferEdgesMatchAPlainSplit) {
    std::string bytes;
    std::vector<std::string> expected;
    // Eleven lengths in four shapes give 44 lines, so line starts also fall at many different
    // offsets.
    for (size_t length : {0u, 1u, 2u, 511u, 4095u, 4096u, 4097u, 8191u, 8192u, 8193u, 20000u}) {
        for (const char* shape : {"plain", "crlf", "cr-inside", "at"}) {
            std::string line(length, 'x');
            for (size_t i = 0; i < length; ++i) {
                // The running alphabet makes a lost or repeated byte visible, which a line of
                // equal letters would show only by its length.
                line[i] = static_cast<char>('a' + i % 26);
            }
            // From here written is what goes into the file and line is what must come back.
            std::string written = line;
            if (std::string_view(shape) == "crlf") {
                written += '\r';
            } else if (std::string_view(shape) == "cr-inside" && length > 0) {
                written.insert(length / 2, "\r\r");
            } else if (std::string_view(shape) == "at" && length > 1) {
                written[0] = '@';
                line[0] = '@';
                // Only the expected text gets the capital: the file holds "@b", and the reader
                // must return "@B".
                line[1] = static_cast<char>(line[1] - 'a' + 'A');
            }
            bytes += written + '\n';
            expected.push_back(line);
        }
    }
    bytes += "tail\r";
    const TempDir dir;
    // Binary mode keeps the carriage returns from being translated on the way in.
    std::ifstream in(dir.WriteFile("lines.txt", bytes), std::ios::binary);
    std::string line;
    for (size_t i = 0; i < expected.size(); ++i) {
        // Stops at the first mismatch, since one wrong split would shift all the lines after it.
        ASSERT_TRUE(ReadDataLine(in, line)) << i;
        ASSERT_EQ(line, expected[i]) << i;
    }
    EXPECT_FALSE(ReadDataLine(in, line));
    EXPECT_EQ(line, "tail");
}

} // namespace
