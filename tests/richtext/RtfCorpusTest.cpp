/*
 * Reads a corpus of RTF documents in two ways. One test sends each listed file through the reader,
 * the writer and the reader again and expects the same text; the other compares the extracted text
 * of chosen files with stored fixtures. Both are skipped, with the reason, when RtfCorpusMissing
 * reports that the corpus is not there.
 */
#include "RtfCorpus.h"
#include "TempDir.h"

#include "richtext/PlainText.h"
#include "richtext/PlainTextSink.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::filesystem::path CorpusDir() {
    return RtfCorpusDir();
}

// The files listed in the corpus manifest (first column, after the header line).
std::vector<std::string> CorpusFiles() {
    std::vector<std::string> files;
    std::ifstream manifest(CorpusDir() / "MANIFEST.tsv");
    std::string line;
    // This first read only gets past the header line.
    std::getline(manifest, line);
    while (std::getline(manifest, line)) {
        // Without a tab find returns npos, and substr then takes the whole line as the path.
        const std::string path = line.substr(0, line.find('\t'));
        if (!path.empty()) {
            files.push_back(path);
        }
    }
    return files;
}

// Adds the final line end that the expected files carry; an empty text stays empty.
std::string TextAsTheToolPrintsIt(std::string_view rtf) {
    std::string text = RtfToPlainText(rtf);
    if (!text.empty() && text.back() != '\n') {
        text += '\n';
    }
    return text;
}

TEST(RtfCorpus, EveryFileReadsAndSurvivesWriteAndRead) {
    if (const std::string missing = RtfCorpusMissing(CorpusDir()); !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    const std::vector<std::string> files = CorpusFiles();
    // Without this count an unreadable manifest would give an empty list and the loop would pass
    // with nothing checked. The number has to change along with the corpus.
    ASSERT_EQ(files.size(), 81u) << "corpus missing at " << CorpusDir();
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::string rtf = ReadFileBytes(CorpusDir() / file);
        ASSERT_FALSE(rtf.empty());

        PlainTextSink text;
        RtfReader reader(text);
        EXPECT_TRUE(reader.Read(rtf).m_bRtf);

        RtfWriter writer;
        RtfReader toWriter(writer);
        toWriter.Read(rtf);
        const std::string written = writer.Finish();
        PlainTextSink again;
        RtfReader rereader(again);
        const RtfReadResult result = rereader.Read(written);
        // Balanced braces are asked only of the writer's output; the corpus file itself need only
        // be recognised as RTF.
        EXPECT_TRUE(result.m_bBalanced);
        EXPECT_EQ(again.Text(), text.Text());
    }
}

// Texts checked by hand against the documents and against another program's extraction.
TEST(RtfCorpus, ReviewedFilesReadAsExpected) {
    if (const std::string missing = RtfCorpusMissing(CorpusDir()); !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    const std::filesystem::path fixtures = SourceDir() / "tests" / "richtext" / "fixtures";
    std::ifstream index(fixtures / "INDEX.tsv");
    ASSERT_TRUE(index) << fixtures;
    std::string line;
    int count = 0;
    while (std::getline(index, line)) {
        // An index line holds the corpus file, a tab and the name of the fixture with its expected
        // text; a line without a tab ends the test.
        const std::size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        const std::string file = line.substr(0, tab);
        SCOPED_TRACE(file);
        const std::string rtf = ReadFileBytes(CorpusDir() / file);
        ASSERT_FALSE(rtf.empty());
        EXPECT_EQ(TextAsTheToolPrintsIt(rtf), ReadFileBytes(fixtures / line.substr(tab + 1)));
        ++count;
    }
    // Guards against an index that is empty or has been cut short.
    EXPECT_GE(count, 12);
}

} // namespace
