/*
 * Loads each corpus file named in the manifest, saves it as RTF and loads the result again. Plain
 * text and paragraph count must come through unchanged; formats are not compared here. Without the
 * corpus the test is skipped with the reason.
 */
#include "GuiTestApplication.h"
#include "RtfCorpus.h"
#include "TempDir.h"

#include "richtext/qt/RichTextOps.h"

#include <QTextDocument>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(DocumentCorpus, EveryFileLoadsAndSurvivesSaveAndLoad) {
    EnsureApplication();

    const std::filesystem::path corpus = RtfCorpusDir();
    if (const std::string missing = RtfCorpusMissing(corpus); !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    std::ifstream manifest(corpus / "MANIFEST.tsv");
    ASSERT_TRUE(manifest) << corpus;
    std::string line;
    std::getline(manifest, line);
    int count = 0;
    while (std::getline(manifest, line)) {
        const std::string file = line.substr(0, line.find('\t'));
        SCOPED_TRACE(file);
        const std::string rtf = ReadFileBytes(corpus / file);
        QTextDocument doc;
        EXPECT_TRUE(LoadRtfIntoDocument(doc, rtf));
        const std::string saved = SaveRtf(doc);
        QTextDocument again;
        EXPECT_TRUE(LoadRtfIntoDocument(again, saved));
        EXPECT_EQ(again.toPlainText().toStdString(), doc.toPlainText().toStdString());
        EXPECT_EQ(again.blockCount(), doc.blockCount());
        ++count;
    }
    // Pins the number of files, so a manifest that is cut short or read wrongly cannot pass by
    // testing less.
    EXPECT_EQ(count, 81);
}

} // namespace
