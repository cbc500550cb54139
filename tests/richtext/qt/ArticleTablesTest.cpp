/*
 * Loads each RTF article of the source tree into a document of fixed width and reports table cells
 * in which a word had to be cut to fit its column. The check reads the finished line layout, so
 * the document must be laid out before WordsCutInCells looks at it.
 */
#include "richtext/qt/RichTextOps.h"

#include "GuiTestApplication.h"
#include "TempDir.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every line of a table cell must start after a blank: a word cut in two means the
// column is narrower than its longest word.
QStringList WordsCutInCells(QTextDocument& doc) {
    QStringList cut;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        if (cursor.currentTable() == nullptr) {
            continue;
        }
        const QTextLayout* layout = block.layout();
        const QString text = block.text();
        // The loop starts at the second line, since the first starts at the paragraph's beginning.
        // If "Hardness" is broken into "Hard" and "ness", the second line starts at 4 and the
        // character before it is "d", neither blank nor hyphen, so the word was cut.
        for (int i = 1; i < layout->lineCount(); ++i) {
            const int start = layout->lineAt(i).textStart();
            if (start > 0 && !text.at(start - 1).isSpace() && text.at(start - 1) != u'-') {
                cut << text;
                break;
            }
        }
    }
    return cut;
}

} // namespace

TEST(ArticleTables, NoColumnCutsAWordAtTheViewsDefaultWidth) {
    EnsureApplication();
    int tables = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(SourceDir() / "data" / "articles")) {
        if (entry.path().extension() != ".rtf") {
            continue;
        }
        QTextDocument doc;
        ASSERT_TRUE(LoadRtfIntoDocument(doc, ReadAll(entry.path()))) << entry.path();
        // Three quarters of a 1280-pixel screen, less the frame and scroll bar.
        doc.setTextWidth(900);
        // Asking for the size forces the layout. Without lines in the blocks the check would find
        // no cut word whatever the width.
        doc.documentLayout()->documentSize();
        for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
            tables += qobject_cast<QTextTable*>(frame) != nullptr ? 1 : 0;
        }
        EXPECT_TRUE(WordsCutInCells(doc).isEmpty())
            << entry.path().filename() << ": " << WordsCutInCells(doc).join(" | ").toStdString();
    }
    EXPECT_GT(tables, 0) << "no article holds a table: the check would prove nothing";
}
