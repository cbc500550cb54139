/*
 * Checks the RTF writer against an exact expected string, then by round trips over hand-made
 * samples and over the corpus. The reader reports to a sink, and the writer is itself such a sink,
 * so Rewrite connects the two directly while Trace records the same reports as text. Comparing the
 * trace of the source with the trace of the rewritten RTF shows whether a format or a character
 * got lost on the way.
 */
#include "RtfCorpus.h"
#include "TempDir.h"
#include "TraceSink.h"

#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string Trace(std::string_view rtf) {
    TraceSink sink;
    RtfReader reader(sink);
    reader.Read(rtf);
    return sink.m_strTrace;
}

// The result is taken after Read has returned, when the reader has passed on the whole input.
std::string Rewrite(std::string_view rtf) {
    RtfWriter writer;
    RtfReader reader(writer);
    reader.Read(rtf);
    return writer.Finish();
}

TEST(RtfWriter, WritesWhatItIsGiven) {
    RtfWriter writer;
    RtfCharFormat cf;
    cf.m_strFace = "Times New Roman";
    cf.m_bBold = true;
    cf.m_crText = RtfColor::Rgb(255, 0, 0);
    writer.OnText("caf\xc3\xa9 {x} \xe2\x82\xac \xce\xb1\\", cf);
    RtfParaFormat pf;
    pf.m_eAlign = RtfAlign::Center;
    writer.OnParagraphEnd(pf, cf);
    writer.OnDocumentEnd(RtfParaFormat{}, cf);
    EXPECT_EQ(writer.Finish(),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0 Times New "
              "Roman;}}\n{\\colortbl;\\red255\\green0\\blue0;}\n"
              "\\pard\\qc \\plain\\f0\\fs24\\b\\cf1 caf\\'e9 \\{x\\} \\'80 \\u945?\\\\\\par\n"
              "\\pard }");
}

// Read, write and read again: the second reading reports exactly what the first did.
TEST(RtfWriter, ReadWriteReadKeepsTextAndFormats) {
    const char* const cases[] = {
        R"({\rtf1{\fonttbl{\f0\froman Times;}{\f1\fswiss Arial;}{\f2\fcharset2 Symbol;}})"
        R"({\colortbl;\red255\green0\blue0;\red0\green0\blue255;})"
        R"(\pard\qc\li720\ri360\fi-360\sb120\sa240\sl-280\slmult0\keep\keepn\tqr\tx5000 )"
        R"(\f0\fs48\b Title\par\pard\plain\f1\i it\ul ul\uldb db\ulnone\strike s\strike0 )"
        R"(\cf1 red\cb2 back\cf0\cb0\super sup\nosupersub\sub sub\nosupersub\fs16\dn5 2\up4 u)"
        R"(\dn0\caps c\caps0\scaps sc\scaps0\v hid\v0{\f2 a\'b3}\tab t\line l\~\par})",
        R"({\rtf1 caf\'e9 \u8364? \u945? \u-10179?\u-8704? \{\}\\ end})",
        R"({\rtf1\trowd\trgaph108\trleft-108\clbrdrt\brdrs\clcbpat1\cellx2000\cellx4000)"
        R"(\pard\intbl a\par b\cell c\cell\row\pard after\par})",
        R"({\rtf1{\field{\*\fldinst HYPERLINK "http://example.org/"}{\fldrslt link}} x\page y})",
        "{\\rtf1 a{\\pict\\pngblip\\picw2\\pich3\\picwgoal600\\pichgoal900 89504e470d0a}b}",
        // A face named with a leading no-break space is not the Symbol face, written or read.
        "{\\rtf1{\\fonttbl{\\f1\\fcharset2\xa0Symbol;}}\\f1 a}",
    };
    for (const char* rtf : cases) {
        SCOPED_TRACE(rtf);
        const std::string written = Rewrite(rtf);
        EXPECT_EQ(Trace(written), Trace(rtf)) << written;
        // The written form must also be a fixed point: writing it again gives the same bytes,
        // which the trace alone would not show.
        EXPECT_EQ(Rewrite(written), written);
    }
}

TEST(RtfWriter, CorpusKeepsItsFormatsThroughWriteAndRead) {
    const std::filesystem::path corpus = RtfCorpusDir();
    if (const std::string missing = RtfCorpusMissing(corpus); !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    std::ifstream manifest(corpus / "MANIFEST.tsv");
    ASSERT_TRUE(manifest) << corpus;
    std::string line;
    // The first line of the manifest is read and dropped, so files are taken from the second on. A
    // file name is the part before the first tab, or the whole line when there is none.
    std::getline(manifest, line);
    while (std::getline(manifest, line)) {
        const std::string file = line.substr(0, line.find('\t'));
        SCOPED_TRACE(file);
        const std::string rtf = ReadFileBytes(corpus / file);
        const std::string original = Trace(rtf);
        std::string rewritten = Trace(Rewrite(rtf));
        // The writer ends a table row the document left open.
        if (!original.empty() && original.back() == '|' &&
            rewritten.compare(0, original.size(), original) == 0 &&
            rewritten.compare(original.size(), 2, "/r") == 0) {
            // For example "a|" against "a|/r1" is cut back to two characters and compares equal; a
            // trace that differs earlier is left as it is and fails.
            rewritten.resize(original.size());
        }
        EXPECT_EQ(rewritten, original);
    }
}

} // namespace
