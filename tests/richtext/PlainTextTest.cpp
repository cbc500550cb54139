/*
 * Checks the conversions between files and the program's UTF-8 text with bare line feeds.
 * DecodeTextFile and EncodeTextFile are tested with tables of bytes and expected text, LooksBinary
 * with samples on both sides of its decision, and RtfToPlainText for what it leaves out and where
 * it puts blank lines.
 */
#include "richtext/PlainText.h"

#include <gtest/gtest.h>

namespace {

TEST(PlainText, TextFilesAreUtf8WhenValidElseWindows1252) {
    struct Case {
        std::string m_strFile;
        std::string m_strUtf8;
    };
    const Case cases[] = {
        {"caf\xC3\xA9 cr\xC3\xA8me\r\n", "caf\xC3\xA9 cr\xC3\xA8me\n"},
        {"\xEF\xBB\xBF"
         "Arsenotu\xC4\x8D"
         "ekite\n",
         "Arsenotu\xC4\x8D"
         "ekite\n"}, // BOM dropped
        {"\xEF\xBB\xBF", ""},
        // One byte that is not UTF-8 makes the whole file Windows-1252, BOM bytes included.
        {"caf\xC3\xA9 \xE9", "caf\xC3\x83\xC2\xA9 \xC3\xA9"},
        {"\xEF\xBB\xBF\xE9", "\xC3\xAF\xC2\xBB\xC2\xBF\xC3\xA9"},
        {"\xC3", "\xC3\x83"}, // a sequence cut short
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeTextFile(c.m_strFile), c.m_strUtf8) << c.m_strFile;
    }
}

TEST(PlainText, BinaryBytesAreNotText) {
    // The length is given because the literal holds NULs, at which a plain C string would end. The
    // split after \x7F keeps the E from being read as a hex digit.
    const std::string elf("\x7F"
                          "ELF\x02\x01\x01\0\0\0",
                          10);
    EXPECT_TRUE(LooksBinary(elf));
    EXPECT_TRUE(LooksBinary(std::string("text\0more", 9)));
    // No NUL here: 40 control characters among 440 bytes are enough to count as binary.
    EXPECT_TRUE(LooksBinary(std::string(40, '\x01') + std::string(400, 'a')));
    // Tab, line ends, form feed and escape occur in ordinary text and must not count against it;
    // nor must the high bytes of Windows-1252 below.
    EXPECT_FALSE(LooksBinary("a\tb\r\nc\fd\x1B[1m\n"));
    EXPECT_FALSE(LooksBinary("caf\xE9 \x80"));
    EXPECT_FALSE(LooksBinary(""));
}

TEST(PlainText, TextFilesAreWindows1252WithCrLf) {
    struct Case {
        std::string m_strFile;
        std::string m_strUtf8;
    };
    const Case cases[] = {
        {"a\r\nb", "a\nb"},
        {"a\nb\rc\r\n\r\n", "a\nb\nc\n\n"},
        {"caf\xe9 \x80 \x93x\x94", "café € “x”"},
        {"tab\tend", "tab\tend"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeTextFile(c.m_strFile), c.m_strUtf8) << c.m_strFile;
    }
    // A bare line feed gains a carriage return, while an existing pair is left alone and not
    // doubled.
    EXPECT_EQ(EncodeTextFile("a\nb\r\nc"), "a\r\nb\r\nc");
    EXPECT_EQ(EncodeTextFile("café € “x”"), "caf\xe9 \x80 \x93x\x94");
    // Two characters that Windows-1252 lacks and one byte that is not valid UTF-8 each become a
    // single question mark.
    EXPECT_EQ(EncodeTextFile("α日\xff"), "???");
    EXPECT_EQ(EncodeTextFile(DecodeTextFile("line\r\n\xe9\r\n")), "line\r\n\xe9\r\n");
}

TEST(PlainText, RtfTextLeavesOutWhatIsNotShown) {
    // Hidden text and the picture vanish without a gap, so a and b join. Cells are parted by a tab
    // and the row ends with a line feed.
    EXPECT_EQ(RtfToPlainText(R"({\rtf1 a{\v hidden}b{\pict\pngblip 00}\par)"
                             R"(\trowd\cellx100\cellx200\intbl x\cell y\cell\row z})"),
              "ab\nx\ty\nz");
}

TEST(PlainText, SpaceBetweenParagraphsIsOneBlankLine) {
    struct Case {
        const char* m_pszRtf;
        const char* m_pszText;
    };
    // Space before or after a paragraph gives one blank line whatever its size. In the third case
    // \sb240 makes the line above the heading and \sa120 the one below.
    const Case cases[] = {
        {R"({\rtf1 a\par b\par c})", "a\nb\nc"},
        {R"({\rtf1\sa120 a\par b\par c})", "a\n\nb\n\nc"},
        {R"({\rtf1 a\par\pard\sb240\sa120 Heading\par\pard b})", "a\n\nHeading\n\nb"},
        // An empty paragraph is a blank line already; no second one.
        {R"({\rtf1\sa120 a\par\par b})", "a\n\nb"},
        // Table rows stay together.
        {R"({\rtf1\trowd\cellx100\intbl\sa120 x\cell\row\trowd\cellx100\intbl y\cell\row})",
         "x\ny\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RtfToPlainText(c.m_pszRtf), c.m_pszText) << c.m_pszRtf;
    }
}

} // namespace
