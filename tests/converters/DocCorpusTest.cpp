#include "ConverterTestSupport.h"

#include "formats/DocTypes.h"

#include "ChildProcess.h"
#include "DocCorpus.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <regex>
#include <string>

namespace {

// The office suite keeps its profile template in the build tree, not in the user's cache.
const bool kCacheInBuildTree = [] {
    ::setenv("XDG_CACHE_HOME", ORVANE_TEST_CACHE_DIR, 1);
    return true;
}();

// Files whose independent readings differ from ours for reasons reviewed by hand; for these
// the word comparison is not made (the reviewed text, where the licence allows keeping one,
// is compared instead).
const std::map<std::string, const char*> kExplained = {
    // The other readers ignore the document's code page and print Cyrillic or Czech as
    // Windows-1252 letters; ours shows the right script (reviewed texts below).
    {"poi/test-data/document/52117.doc", "code page"},
    {"poi/test-data/document/Bug49933.doc", "code page"},
    {"poi/test-data/document/Bug60936.doc", "code page"},
    {"poi/test-data/document/Bug60942b.doc", "code page"},
    // Text in text boxes, headers, comments and field instructions is outside the body,
    // which is all the view shows; the other readers print some of it.
    {"poi/test-data/document/Bug44431.doc", "field instructions and header"},
    {"poi/test-data/document/test-fields.doc", "text box and header"},
    {"tika/tika-parsers/tika-parsers-standard/tika-parsers-standard-modules/"
     "tika-parser-microsoft-module/src/test/resources/test-documents/testWORD_numbered_list.doc",
     "text box"},
    {"tika/tika-parsers/tika-parsers-standard/tika-parsers-standard-modules/"
     "tika-parser-microsoft-module/src/test/resources/test-documents/testWORD_phonetic.doc",
     "ruby text held in field instructions"},
};

// The share of the reference's words that our text has too.
double Recall(const std::set<std::string>& reference, const std::set<std::string>& ours,
              std::string& missing) {
    size_t found = 0;
    for (const std::string& word : reference) {
        if (ours.count(word) != 0) {
            ++found;
        } else if (missing.size() < 200) {
            missing += word + ' ';
        }
    }
    return reference.empty() ? 1.0 : static_cast<double>(found) / reference.size();
}

std::vector<DocCorpusFile> CorpusFiles() {
    return ReadDocCorpusManifest(DocCorpusDir());
}

std::string TestName(const testing::TestParamInfo<DocCorpusFile>& info) {
    std::string name = std::to_string(info.index) + "_" + info.param.m_strPath;
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

TEST(DocCorpus, IsPresent) {
    if (const std::string missing = DocCorpusMissing(DocCorpusDir()); !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    EXPECT_FALSE(CorpusFiles().empty());
}

class DocCorpusFileTest : public testing::TestWithParam<DocCorpusFile> {};

// Every file opens through detection and its converter, and its words are those that an
// independent reader finds: wps2text for Write files, antiword or catdoc for Word files.
TEST_P(DocCorpusFileTest, OpensAndShowsItsText) {
    const DocCorpusFile& file = GetParam();
    const std::filesystem::path path = DocCorpusDir() / file.m_strPath;
    const bool write = file.m_strFormat == "write" || file.m_strFormat == "worddos";
    int type = kDocTypeNone;
    const std::string text = ReadThroughConverters(path, type);
    if (write) {
        EXPECT_EQ(type, kDocTypeWrite);
    } else {
        EXPECT_TRUE(type == kDocTypeWinWord6 || type == kDocTypeWord6) << type;
    }
    if (kExplained.count(file.m_strPath) != 0) {
        EXPECT_FALSE(text.empty());
        return;
    }
    const std::set<std::string> ours = WordsOf(text);
    double best = 0;
    std::string report;
    const std::vector<std::vector<std::string>> readers =
        write
            ? std::vector<std::vector<std::string>>{{"wps2text", path.string()}}
            : std::vector<std::vector<std::string>>{{"antiword", "-m", "UTF-8.txt", path.string()},
                                                    {"catdoc", "-d", "utf-8", path.string()}};
    for (const std::vector<std::string>& reader : readers) {
        // antiword marks each picture with "[pic]", which is no word of the document.
        const std::string reference =
            std::regex_replace(RunAndCapture(reader), std::regex("\\[pic\\]"), " ");
        std::string missing;
        const double recall = Recall(WordsOf(reference), ours, missing);
        best = std::max(best, recall);
        report += reader.front() + ": " + std::to_string(recall) + " missing: " + missing + "\n";
    }
    EXPECT_GE(best, 0.9) << report;
}

INSTANTIATE_TEST_SUITE_P(Files, DocCorpusFileTest, testing::ValuesIn(CorpusFiles()), TestName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(DocCorpusFileTest);

// Texts read and checked by hand, for files whose licence lets the text be kept here.
class ReviewedTextTest : public testing::TestWithParam<const char*> {};

TEST_P(ReviewedTextTest, IsShown) {
    if (const std::string missing = DocCorpusMissing(DocCorpusDir()); !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    const std::filesystem::path file = GetParam();
    int type = kDocTypeNone;
    std::string text = ReadThroughConverters(DocCorpusDir() / file, type);
    // Kept as `orvane text` prints them, ending with a line end.
    if (!text.empty() && text.back() != '\n') {
        text += '\n';
    }
    const std::filesystem::path reviewed = SourceDir() / "tests/converters/fixtures/reviewed";
    EXPECT_EQ(text, ReadFileBytes(reviewed / (file.filename().string() + ".txt")));
}

INSTANTIATE_TEST_SUITE_P(
    DocCorpus, ReviewedTextTest,
    testing::Values("poi/test-data/document/Bug60936.doc", "poi/test-data/document/Bug60942b.doc",
                    "poi/test-data/document/Word6.doc", "poi/test-data/document/Word95.doc",
                    "poi/test-data/document/innertable.doc",
                    "format-corpus/pdfCabinetOfHorrors/text_only.doc"),
    [](const testing::TestParamInfo<const char*>& info) {
        std::string name = std::filesystem::path(info.param).stem().string();
        std::replace_if(
            name.begin(), name.end(),
            [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

} // namespace
