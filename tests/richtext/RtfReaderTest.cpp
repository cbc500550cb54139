/*
 * Feeds RTF to RtfReader and compares what it reports with a compact trace written by TraceSink.
 * Most cases are rows of one table, run through Trace; the tests after it cover the result flags,
 * the limits on nesting and picture size, and damaged input. The last test checks that
 * ReadUsingUp, which consumes its input, reports the same document as a plain Read. A new reader
 * feature usually needs just another row in the table.
 */
#include "TraceSink.h"

#include "richtext/RtfReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Returns the trace of one document, and on the way checks that the sink was told of the
// document's end exactly once, even when braces are missing or left over.
std::string Trace(std::string_view rtf) {
    TraceSink sink;
    RtfReader reader(sink);
    reader.Read(rtf);
    EXPECT_EQ(sink.m_nDocumentEnds, 1) << rtf;
    return sink.m_strTrace;
}

struct Case {
    const char* m_pszName;
    const char* m_pszRtf;
    const char* m_pszTrace;
};

// Test listings show the case's name instead of its bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.m_pszName;
}

class ReaderCases : public ::testing::TestWithParam<Case> {};

TEST_P(ReaderCases, ReportsTheDocument) {
    EXPECT_EQ(Trace(GetParam().m_pszRtf), GetParam().m_pszTrace) << GetParam().m_pszName;
}

const Case kCases[] = {
    {"plain", R"({\rtf1 Hello})", "Hello"},
    {"one delimiting space", R"({\rtf1 \b bold\b0  x})", "[b]bold x"},
    {"toggle with parameter", R"({\rtf1 \i1 a\i0 b})", "[i]ab"},
    {"group restores", R"({\rtf1 a{\b b}c})", "a[b]bc"},
    {"bare line ends dropped", "{\\rtf1 a\r\nb\nc}", "abc"},
    {"backslash line end is par", "{\\rtf1 a\\\nb}", "a¶b"},
    {"escaped specials", R"({\rtf1 \{\}\\})", "{}\\"},
    {"hex in ansi", R"({\rtf1\ansi caf\'e9 \'80})", "café €"},
    {"ansicpg", R"({\rtf1\ansi\ansicpg1251 \'cf\'f0})", "Пр"},
    {"mac", R"({\rtf1\mac \'8e\'87})", "éá"},
    {"pc", R"({\rtf1\pc \'82\'9c})", "é£"},
    {"pca", R"({\rtf1\pca \'82\'9d})", "éØ"},
    {"font charset", R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset204 Arial Cyr;}}\f1 \'c0})",
     "[f=Arial Cyr]А"},
    {"double byte", R"({\rtf1{\fonttbl{\f0\fcharset128 MS Mincho;}}\f0 \'82\'a0\'93\'fa})",
     "[f=MS Mincho]あ日"},
    {"double byte raw", "{\\rtf1\\ansicpg932 \x82\xa0x}", "あx"},
    {"symbol font", R"({\rtf1{\fonttbl{\f0 Times;}{\f1\fcharset2 Symbol;}}\f0 a{\f1 a\'b3}})",
     "[f=Times]a[f=Symbol]α≥"},
    {"unicode skips one", R"({\rtf1 \u8212\'97x})", "—x"},
    {"unicode skips uc", R"({\rtf1\uc2 \u8364??x\uc0\u945 y})", "€xαy"},
    {"unicode negative", R"({\rtf1\uc1 \u-4064?})", "\xef\x80\xa0"},
    {"unicode surrogates", R"({\rtf1\uc1 \u-10179?\u-8704?})", "\xf0\x9f\x98\x80"},
    {"uc skip stops at group", R"({\rtf1\uc3 {\u945 a}b})", "αb"},
    {"special characters",
     R"({\rtf1 \emdash\endash\lquote\rquote\ldblquote\rdblquote\bullet\~\-\_\tab})",
     "—–‘’“”•\xc2\xa0\xc2\xad\xe2\x80\x91\t"},
    {"line and page", R"({\rtf1 a\line b\page c})", "a^b~page~c"},
    {"plain resets to deff", R"({\rtf1\deff1{\fonttbl{\f0 A;}{\f1 B;}}\f0\b\fs40 x\plain y})",
     "[f=A fs40 b]x[f=B]y"},
    {"font before table", R"({\rtf1\deff0 {\fonttbl{\f0 Times;}}x})", "[f=Times]x"},
    {"font table without groups", R"({\rtf1{\fonttbl\f0\fswiss Helv;\f1 Cour;}\f1 x})",
     "[f=Cour]x"},
    {"colours", R"({\rtf1{\colortbl;\red255\green0\blue0;}\cf1 r\cf0 a\highlight1 h})",
     "[cf#ff0000]ra[cb#ff0000]h"},
    {"underline kinds", R"({\rtf1\ul a\ulnone b\uldb c\ul0 d\ulwave e\ulthdashd f\ulthd g})",
     "[ul1]ab[ul3]cd[ul6]e[ul5]f[ul4]g"},
    {"offsets and scripts", R"({\rtf1\fs16\dn5 a\up b\dn0\super c\nosupersub\sub d})",
     "[fs16 dn5]a[fs16 up6]b[fs16 super]c[fs16 sub]d"},
    {"caps strike hidden", R"({\rtf1\caps a\caps0\scaps b\scaps0\strike c\strike0\v d})",
     "[caps]a[scaps]b[strike]c[v]d"},
    {"paragraph format",
     R"({\rtf1\pard\qc\li720\ri360\fi-360\sb120\sa240\sl-280\keep\keepn x\par\pard y\par})",
     "x¶[qc li720 ri360 fi-360 sb120 sa240 sl-280 keep keepn]y¶"},
    {"tab stops", R"({\rtf1\pard\tx720\tqr\tx5000\tqc\tx3000\tqdec\tx4000 a\par})",
     "a¶[tx720 txr5000 txc3000 txd4000]"},
    {"formats are per paragraph mark", R"({\rtf1\pard\qr a\par\qc b})", "a¶[qr]b"},
    {"skipped destinations",
     R"({\rtf1{\info{\title T}{\author A}}{\header H}{\footer F}{\*\unknown U}{\stylesheet{\s0 Normal;}}x})",
     "x"},
    {"ignorable known destination",
     R"({\rtf1{\*\shppict{\pict\pngblip\picw1\pich1 89504e47}}{\nonshppict{\pict\wmetafile8 0102}}})",
     "<png 4 15x15>"},
    {"field result", R"({\rtf1{\field{\*\fldinst HYPERLINK "http://x.org/"}{\fldrslt link}}.})",
     "[link=http://x.org/]link."},
    {"field local link", R"({\rtf1{\field{\*\fldinst HYPERLINK \\l "top"}{\fldrslt up}}})",
     "[link=#top]up"},
    {"field without result", R"({\rtf1 a{\field{\*\fldinst PAGE}}b})", "ab"},
    {"list text once", R"({\rtf1{\*\pn\pnlvlblt{\pntxtb x}}{\pntext\'b7\tab}Item\par})",
     "·\tItem¶"},
    {"listtext", R"({\rtf1{\listtext 1.\tab}One\par})", "1.\tOne¶"},
    {"object by result",
     R"({\rtf1{\object\objemb{\*\objclass Paint}{\*\objdata 0102}{\result shown}}})", "shown"},
    {"upr takes the unicode part", R"({\rtf1{\upr{ansi}{\*\ud{uni}}}})", "uni"},
    {"table", R"({\rtf1\trowd\cellx1000\cellx2500\pard\intbl A\cell B\cell\row\pard after\par})",
     "A|B|/r2after¶"},
    {"cell paragraphs", R"({\rtf1\trowd\cellx1000\pard\intbl a\par b\cell\row})", "a¶[intbl]b|/r1"},
    {"binary picture", "{\\rtf1{\\pict\\pngblip\\picwgoal1440\\pichgoal720\\bin4 \x89PNG}x}",
     "<png 4 1440x720>x"},
    {"binary outside picture skipped", "{\\rtf1 a\\bin3 {}\\ b}", "a b"},
    {"picture scale", R"({\rtf1{\pict\jpegblip\picw10\pich20\picscalex50\picscaley200 ffd8}})",
     "<jpeg 2 75x600>"},
    {"wmf size from hundredths of mm", R"({\rtf1{\pict\wmetafile8\picw2540\pich1270 0100}})",
     "<wmf 2 1440x720>"},
    {"unknown picture kind dropped", R"({\rtf1{\pict 0102}x})", "x"},
    {"text after the final brace", R"({\rtf1 a}b{\b c})", "a"},
    {"closing brace too many", R"({\rtf1 a}}})", "a"},
    {"missing closing braces", R"({\rtf1 a{\b b)", "a[b]b"},
    {"footnotes follow the text",
     R"({\rtf1 See{\super\chftn}{\footnote\pard{\super\chftn} Note.} here.\par})",
     "See[super]1 here.¶[super]1 Note.¶"},
    {"star only at the start of a group", R"({\rtf1{\b0\*\cs7 kept}})", "kept"},
    {"unknown words ignored", R"({\rtf1 \foo12 a\bar b})", "ab"},
    {"overlong parameter clamps", R"({\rtf1\fs99999999999 a})", "[fs3276]a"},
};

// Cases are named by their place in the table; the name field says what each one shows.
INSTANTIATE_TEST_SUITE_P(Rtf, ReaderCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Test names may not contain spaces, which the case names do, so the
                             // index is used instead.
                             return "Case" + std::to_string(info.index);
                         });

TEST(RtfReader, ReportPrologueGivesTitleFormat) {
    const std::string rtf =
        "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fnil MS Sans "
        "Serif;}{\\f1\\fnil\\fcharset2 "
        "Symbol;}{\\f2\\fswiss\\fprq2 System;}{\\f3\\fnil Times New Roman;}{\\f4\\froman\\fprq2 "
        "Times New "
        "Roman;}}\n{\\colortbl\\red0\\green0\\blue0;}\n\\deflang2057\\pard\\plain\\f3\\fs48"
        "\\qc\\b Quartz\n\\par\n\\par \\pard\\b0\\plain\\f3\n\\par \\pard\\plain\\f3\\b\\fs22 "
        "Formula:\\b0   \n\\par \\fs24\\dn0 S\\fs24\\dn0 i\\fs24\\dn0 O\\fs16\\dn5 "
        "2\n\\par\\fs24\\dn0 "
        "\n\n\n}";
    // The title and the empty paragraph after it are both centred, because \pard comes only after
    // the second \par. Of the three spaces behind \b0 the first ends the control word and two
    // remain as text. \fs24 is the default size and so is not printed for SiO.
    EXPECT_EQ(Trace(rtf), "[f=Times New Roman fs48 b]Quartz¶[qc]¶[qc]¶"
                          "[f=Times New Roman fs22 b]Formula:[f=Times New Roman fs22]  ¶"
                          "[f=Times New Roman]SiO[f=Times New Roman fs16 dn5]2¶");
}

TEST(RtfReader, ResultSaysWhatWasFound) {
    TraceSink sink;
    RtfReader reader(sink);
    // One reader and one sink serve all three reads, so the trace at the end holds the three texts
    // in a row.
    RtfReadResult ok = reader.Read(R"({\rtf1 a})");
    EXPECT_TRUE(ok.m_bRtf);
    EXPECT_TRUE(ok.m_bBalanced);
    // The inner group is closed but the outer one is not: the input still counts as RTF, though
    // not as balanced.
    RtfReadResult open = reader.Read(R"({\rtf1 {a})");
    EXPECT_TRUE(open.m_bRtf);
    EXPECT_FALSE(open.m_bBalanced);
    RtfReadResult text = reader.Read("just text");
    EXPECT_FALSE(text.m_bRtf);
    // Input without the RTF header is flagged by m_bRtf, yet its text still reaches the sink.
    EXPECT_EQ(sink.m_strTrace, "aajust text");
}

TEST(RtfReader, DeepNestingIsBoundedAndKeepsText) {
    std::string rtf = "{\\rtf1 ";
    // Far more groups than the reader will keep state for. Groups past the limit still have to be
    // counted, or their closing braces would end the document early and lose the word after them.
    rtf += std::string(100000, '{');
    rtf += "deep";
    rtf += std::string(100000, '}');
    rtf += " after}";
    TraceSink sink;
    RtfReader reader(sink);
    const RtfReadResult result = reader.Read(rtf);
    EXPECT_TRUE(result.m_bDepthLimited);
    EXPECT_TRUE(result.m_bBalanced);
    EXPECT_EQ(sink.m_strTrace, "deep after");
}

TEST(RtfReader, OversizedPictureIsDropped) {
    RtfReaderLimits limits;
    // The limit is inclusive: the first picture has five bytes and is dropped and counted, the
    // second has exactly four and is kept. Text between them is not affected.
    limits.m_nMaxPictureBytes = 4;
    TraceSink sink;
    RtfReader reader(sink, limits);
    const RtfReadResult result =
        reader.Read(R"({\rtf1{\pict\pngblip 0102030405}x{\pict\pngblip 01020304}})");
    EXPECT_EQ(result.m_nPicturesDropped, 1);
    EXPECT_EQ(sink.m_strTrace, "x<png 4 0x0>");
}

TEST(RtfReader, BinaryLengthBeyondTheEndStopsThere) {
    TraceSink sink;
    RtfReader reader(sink);
    // The length claims two billion bytes where three are left. The reader takes those three and
    // still delivers the picture, although neither group is closed.
    reader.Read("{\\rtf1{\\pict\\pngblip\\bin2000000000 abc");
    EXPECT_EQ(sink.m_strTrace, "<png 3 0x0>");
}

} // namespace

// Reading a text while giving its pages back reports the same document as reading it whole:
// nothing is given back before the reader is past it. Long enough to give back many times,
// with tokens across every page boundary.
TEST(RtfReaderUsingUp, ReportsWhatReadingItWholeReports) {
    std::string rtf = R"({\rtf1\ansi{\fonttbl{\f0\froman Times New Roman;}}\f0)";
    // Builds at least 3 MiB of text. The run of x, from 0 to 96 long, varies the length of the
    // lines, so that control words, escapes and groups fall at changing distances from the page
    // boundaries.
    for (int i = 0; rtf.size() < (size_t{3} << 20); ++i) {
        rtf += "\\par\\b\\fs26 Mine " + std::to_string(i) + ", Caf\\'e9 County\n\\par\\b0\\fs20 " +
               std::string(static_cast<size_t>(i % 97), 'x') + " {\\i 'Quartz '}, Calcite\n";
    }
    rtf += "}";
    // The plain reading has to come first, since ReadUsingUp leaves the string empty.
    const std::string whole = Trace(rtf);

    TraceSink sink;
    RtfReader reader(sink);
    EXPECT_TRUE(reader.ReadUsingUp(rtf).m_bRtf);
    EXPECT_EQ(sink.m_nDocumentEnds, 1);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both traces, megabytes long, on a
    // failure.
    EXPECT_TRUE(sink.m_strTrace == whole);
    EXPECT_TRUE(rtf.empty());
}
