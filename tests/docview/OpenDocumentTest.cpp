/*
 * Opens files of several kinds through the document and checks what the view, the type, the title
 * and the recorded messages say afterwards. Every test starts with the Albite report on show, so a
 * refused open can be told from a successful one: after a refusal that report, its title and its
 * type of -1 must still be there. Files are written into the fixture's folder and opened by
 * relative name, which the document resolves against the current folder. Messages pile up in one
 * list for the length of a test, so a test that expects several refusals empties the list between
 * them.
 */
#include "DocFixture.h"

#include "formats/DocTypes.h"

#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class OpenDocumentTest : public ::testing::Test, public DocFixture {
protected:
    // The database comes first because the report is made from it. The report gives each open
    // something to replace or to leave alone.
    void SetUp() override {
        WriteStandardDatabase();
        m_pDoc->ShowMineralReport(Entry("Albite"));
    }

    void ExpectFormerContentKept() {
        // With a start position of 0, rfind can only match at the very beginning, so this is a
        // prefix test. The line break makes it the whole first line.
        EXPECT_EQ(ViewText().rfind("Albite\n", 0), 0u);
        EXPECT_EQ(m_pDoc->GetTitle(), "Albite");
        // A report sets no type, so -1 from before any file was opened must survive the refusal.
        EXPECT_EQ(m_pDoc->GetCurrentType(), -1);
    }

    std::string FullPath(const char* relative) const {
        return (std::filesystem::current_path() / relative).string();
    }
};

TEST_F(OpenDocumentTest, ArticleOpensReadOnlyAsRichText) {
    // The font table and control words must not reach the text. The space after \b0 only ends that
    // control word, so the full stop follows the name without a gap, and \par becomes the final
    // line break.
    m_dir.WriteFile(
        "Articles/Introduction.rtf",
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs28 Welcome to \\b Orvane32\\b0 .\\par}");
    ASSERT_TRUE(m_pDoc->OnOpenDocument("Articles/Introduction.rtf"));
    EXPECT_EQ(ViewText(), "Welcome to Orvane32.\n");
    EXPECT_TRUE(m_pView->isReadOnly());
    EXPECT_EQ(m_pDoc->GetCurrentType(), kDocTypeRichText);
    EXPECT_TRUE(m_pDoc->IsRichText());
    EXPECT_EQ(m_pDoc->GetTitle(), "Introduction.rtf");
    EXPECT_EQ(m_pDoc->GetPathName(), FullPath("Articles/Introduction.rtf"));
    EXPECT_FALSE(m_pDoc->IsModified());
    EXPECT_TRUE(m_messages.m_shown.empty());

    // The user can select but not type.
    m_pView->show();
    // The cursor goes to the end so that accepted keys would show up as "xyz" after the last line
    // break.
    m_pView->setFocus();
    QTextCursor end(m_pView->document());
    end.movePosition(QTextCursor::End);
    m_pView->setTextCursor(end);
    QTest::keyClicks(m_pView, "xyz");
    EXPECT_EQ(ViewText(), "Welcome to Orvane32.\n");

    // Progress went to the status bar, ending with the idle text.
    ASSERT_FALSE(m_status.m_texts.empty());
    // The assertion before this guards back(), which is undefined on an empty vector.
    EXPECT_EQ(m_status.m_texts.back(), "For Help, press F1");
    EXPECT_NE(std::find(m_status.m_texts.begin(), m_status.m_texts.end(),
                        "100% complete  Formatting ... please wait"),
              m_status.m_texts.end());
}

TEST_F(OpenDocumentTest, MissingArticleNamesItsFullPath) {
    EXPECT_FALSE(m_pDoc->OnOpenDocument("Articles/Missing.rtf"));
    // An assertion, not an expectation: element 0 may only be read if it exists.
    ASSERT_EQ(m_messages.m_shown.size(), 1u);
    EXPECT_EQ(m_messages.m_shown[0].m_strText,
              FullPath("Articles/Missing.rtf") +
                  "\nCannot find this file.\nPlease verify that the correct path and file name "
                  "are given.");
    EXPECT_EQ(m_messages.m_shown[0].m_strCaption, "Orvane32");
    EXPECT_EQ(m_messages.m_shown[0].m_nIcon, MessageIcon::Warning);
    ExpectFormerContentKept();
}

// One file that must be refused: its name, its content and the message for it. The content is a
// std::string because it may hold zero bytes, at which a plain C string would end; the first row
// therefore gives its length of 6 explicitly.
struct RefusedCase {
    const char* name;
    std::string bytes;
    const char* message;
};

TEST_F(OpenDocumentTest, UnreadableTypesAreRefusedByName) {
    // The name is matched without regard to case, and an empty .DOC is refused as well. The two
    // Word rows differ in content, and that decides which version the message names.
    const RefusedCase cases[] = {
        {"tool.exe", std::string("MZ\x90\x00\x03\x00", 6), "Can not load Executable files."},
        {"notes.DOC", "", "Can not load Word for Windows 6.0 files."},
        {"old.doc", "\xDB\xA5\x2D", "Can not load Word for Windows 2.0 files."},
    };
    for (const RefusedCase& c : cases) {
        // Without this the count of one below would fail from the second row on.
        m_messages.m_shown.clear();
        m_dir.WriteFile(c.name, c.bytes);
        EXPECT_FALSE(m_pDoc->OnOpenDocument(c.name)) << c.name;
        ASSERT_EQ(m_messages.m_shown.size(), 1u) << c.name;
        EXPECT_EQ(m_messages.m_shown[0].m_strText, c.message);
        EXPECT_EQ(m_messages.m_shown[0].m_strCaption, "Orvane32");
        EXPECT_EQ(m_messages.m_shown[0].m_nIcon, MessageIcon::Information);
        ExpectFormerContentKept();
    }
}

TEST_F(OpenDocumentTest, TextFilesOpenAsPlainTextInTheTextDefault) {
    // The byte E9 followed by a space is not valid UTF-8, so the file has to be read one byte per
    // character. Each CR LF pair becomes a single line break.
    m_dir.WriteFile("notes.txt", "First line\r\nCaf\xE9 second\r\n");
    ASSERT_TRUE(m_pDoc->OnOpenDocument("notes.txt"));
    EXPECT_EQ(m_pDoc->GetCurrentType(), kDocTypeText);
    EXPECT_FALSE(m_pDoc->IsRichText());
    EXPECT_EQ(m_pView->document()->toPlainText(),
              QString::fromUtf8("First line\nCaf\u00e9 second\n"));
    // No format of the report shown before may linger in the plain text.
    EXPECT_TRUE(m_pView->HasOnlyDefaultTextFormat());
    EXPECT_TRUE(m_pView->isReadOnly());
}

TEST_F(OpenDocumentTest, Utf8TextFilesReadAsUtf8) {
    for (const char* pszBom : {"", "\xEF\xBB\xBF"}) {
        // The literal is split after \x8D because a hex escape takes in every hex digit that
        // follows, and the "e" of "ekite" is one.
        m_dir.WriteFile("utf8.txt", std::string(pszBom) + "Caf\xC3\xA9, Arsenotu\xC4\x8D"
                                                          "ekite\n");
        ASSERT_TRUE(m_pDoc->OnOpenDocument("utf8.txt"));
        EXPECT_EQ(m_pDoc->GetCurrentType(), kDocTypeText);
        EXPECT_EQ(m_pView->document()->toPlainText(),
                  QString::fromUtf8("Caf\u00e9, Arsenotu\u010dekite\n"))
            << (*pszBom != '\0' ? "with" : "without") << " a byte-order mark";
    }
}

TEST_F(OpenDocumentTest, TextFlagAndMsDosChoiceDecideThePlainTextType) {
    // In the MS-DOS code pages 437 and 850 the byte 82 is an e with acute accent, so the text
    // shows which decoding was used.
    m_dir.WriteFile("dos.txt", "Caf\x82\r\n");
    m_startOptions.m_bOpenAsDosText = true;
    ASSERT_TRUE(m_pDoc->OnOpenDocument("dos.txt"));
    EXPECT_EQ(m_pDoc->GetCurrentType(), kDocTypeDosText);
    EXPECT_EQ(m_pView->document()->toPlainText(), QString::fromUtf8("Caf\u00e9\n"));

    // With the "t" flag even an RTF file is read as text.
    m_startOptions.m_bOpenAsDosText = false;
    // The MS-DOS choice is switched off first, so the type expected below is the effect of this
    // flag alone.
    m_startOptions.m_bTextFlag = true;
    m_dir.WriteFile("a.rtf", "{\\rtf1 x}");
    ASSERT_TRUE(m_pDoc->OnOpenDocument("a.rtf"));
    EXPECT_EQ(m_pDoc->GetCurrentType(), kDocTypeText);
    EXPECT_EQ(ViewText(), "{\\rtf1 x}");
}

TEST_F(OpenDocumentTest, AFolderCannotBeRead) {
    std::filesystem::create_directories(m_dir.Path() / "Articles");
    EXPECT_FALSE(m_pDoc->OnOpenDocument("Articles"));
    ASSERT_EQ(m_messages.m_shown.size(), 1u);
    // A folder exists, so it gets the read failure and not the message for a missing file.
    EXPECT_EQ(m_messages.m_shown[0].m_strText,
              "Unable to read from " + FullPath("Articles") + ", it is opened by someone else.");
    ExpectFormerContentKept();
}

} // namespace

namespace {
// Files larger than the program shows are refused by name before anything is read; pipes and
// devices get the file-error message. The report on show stays either way.
TEST_F(OpenDocumentTest, TooLargeFilesAndNonFilesAreRefused) {
    // One byte is written and the file then stretched to one byte past the limit, the smallest
    // size that must be refused.
    const auto big = m_dir.WriteFile("big.txt", "x");
    std::filesystem::resize_file(big, COrvane32Doc::kMaxDocumentBytes + 1); // sparse: no disk
    EXPECT_FALSE(m_pDoc->OnOpenDocument("big.txt"));
    ASSERT_EQ(m_messages.m_shown.size(), 1u);
    EXPECT_EQ(m_messages.m_shown[0].m_strText,
              FullPath("big.txt") + " is too large to open.\nOrvane32 opens files of up to 16 MB.");
    ExpectFormerContentKept();

    // The link has an ordinary text name, so only what it points to can cause the refusal. Reading
    // the device would never reach an end.
    std::filesystem::create_symlink("/dev/zero", m_dir.Path() / "zero.txt");
    m_messages.m_shown.clear();
    EXPECT_FALSE(m_pDoc->OnOpenDocument("zero.txt"));
    ASSERT_EQ(m_messages.m_shown.size(), 1u);
    EXPECT_EQ(m_messages.m_shown[0].m_strText,
              "An unexpected error occurred while reading " + FullPath("zero.txt") + ".");
    ExpectFormerContentKept();
}
} // namespace
