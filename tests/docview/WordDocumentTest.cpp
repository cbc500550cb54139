#include "DocFixture.h"

#include "formats/DetectDocType.h"
#include "formats/DocTypes.h"

#include "ScriptedRunner.h"

#include <QFileDialog>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// The office suite keeps its profile template in the build tree, not in the user's cache.
const bool kCacheInBuildTree = [] {
    ::setenv("XDG_CACHE_HOME", ORVANE_TEST_CACHE_DIR, 1);
    return true;
}();

// The document over the converters the project builds.
class WordDocumentTest : public ::testing::Test, public DocFixture {
protected:
    WordDocumentTest() : DocFixture(ORVANE_CONVERTER_DIR) {}
    void SetUp() override {
        WriteStandardDatabase();
        m_pDoc->SetDialogRun([this](QDialog& d) {
            auto& dialog = dynamic_cast<QFileDialog&>(d);
            m_filters = dialog.nameFilters();
            for (const QString& filter : m_filters) {
                if (filter.startsWith("Word for Windows 6.0 (")) {
                    dialog.selectNameFilter(filter);
                    emit dialog.filterSelected(filter);
                }
            }
            dialog.selectFile(QString::fromStdString(m_target.string()));
            static_cast<QDialog&>(dialog).done(QDialog::Accepted);
            return static_cast<int>(QDialog::Accepted);
        });
        m_target = m_out.Path() / "Quartz.doc";
    }

    TempDir m_out;
    std::filesystem::path m_target;
    QStringList m_filters;
};

// Save As offers the Word type, writes a Word document, and the same converter opens it
// again with the same text.
TEST_F(WordDocumentTest, ReportSavedAsWordOpensAgainWithTheSameText) {
    m_pDoc->ShowMineralReport(Entry("Quartz"));
    const std::string shown = ViewText();
    ASSERT_TRUE(m_pDoc->OnFileSaveAs());
    EXPECT_EQ(m_filters.front(), "Word for Windows 6.0 (*.doc)");
    EXPECT_TRUE(m_messages.m_shown.empty());

    FileError error;
    const int type = DetectDocType(m_target.string(), error, &m_converters);
    EXPECT_TRUE(type == kDocTypeWinWord6 || type == kDocTypeWord6) << type;
    ASSERT_TRUE(m_pDoc->OnOpenDocument(m_target.string()));
    EXPECT_EQ(m_pDoc->GetTitle(), "Quartz.doc");
    // The Word document ends with a paragraph mark of its own, an empty last line.
    std::string reopened = ViewText();
    while (!reopened.empty() && reopened.back() == '\n') {
        reopened.pop_back();
    }
    EXPECT_EQ(reopened, shown);
    EXPECT_EQ(m_status.m_texts.back(), "For Help, press F1");
}

} // namespace
