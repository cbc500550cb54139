/*
 * Takes documents through Save and Save As and checks the bytes on disk, the document's name and
 * type, and the questions asked on the way. SetUp routes each dialog the document opens to a queue
 * of scripted steps, one step for each dialog, so a test queues its answers before it calls the
 * save. A dialog without a step fails the test, and an empty queue afterwards shows that each
 * expected dialog came up. Files go to a folder apart from the database, so a listing of it
 * reveals leftovers as well as missing files.
 */
#include "DocFixture.h"

#include "docview/CChoiceBox.h"
#include "formats/CProgressFile.h"
#include "formats/DocTypes.h"
#include "richtext/qt/RichTextOps.h"

#include "ScriptedRunner.h"

#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <ostream>

namespace {

// Runs the save path's dialogs one script step each; a dialog with no step left fails.
class ScriptedSteps {
public:
    // Steps are used from the front, so they are pushed in the order in which the dialogs will
    // open.
    std::deque<std::function<void(QDialog&)>> m_steps;
    std::vector<QString> m_titles;

    int operator()(QDialog& dialog) {
        // Noted before the queue is checked, so an unexpected dialog appears in the list too.
        m_titles.push_back(dialog.windowTitle());
        ScriptedRunner runner;
        if (m_steps.empty()) {
            // This failure does not end the test: the dialog is still run, with no script, and the
            // save path gets a result to go on with.
            ADD_FAILURE() << "unexpected dialog " << dialog.windowTitle().toStdString();
        } else {
            runner.m_script = m_steps.front();
            // The step is taken off before the dialog runs, so a dialog opened from within a step
            // would get the next one.
            m_steps.pop_front();
        }
        return runner.Run(dialog);
    }
};

class SaveDocumentTest : public ::testing::Test, public DocFixture {
protected:
    void SetUp() override {
        // Added before the database is written, so no index reload is needed. The raised digits of
        // the formula and the accented letter, 0xE9 in the Windows code page, give the text tests
        // something that has to be converted.
        m_db.AddMineral("Andradite", "#Formula:\n\\Ca^3Fe^2(SiO^4)^3\nCaf\xE9 coloured.\n");
        WriteStandardDatabase();
        // The queue is reached through the test object, so steps pushed after SetUp are used as
        // well.
        m_pDoc->SetDialogRun([this](QDialog& dialog) { return m_steps(dialog); });
        // Save dialogs start in the last folder used, so the names they offer lie in the test's
        // own folder.
        m_pDoc->FileDialogs().m_strLastSaveFolder = m_out.Path().string();
    }

    std::filesystem::path Out(const char* name) const { return m_out.Path() / name; }

    // The file dialog: picks the list entry that starts with `label` and the name.
    void ExpectFileDialog(const char* label, const char* name,
                          const char* expectedStart = nullptr) {
        // The texts are captured as plain pointers and read only when the dialog opens. They have
        // to live until then, as string literals do.
        m_steps.m_steps.push_back([this, label, name, expectedStart](QDialog& d) {
            // A cast to a reference throws if another kind of dialog comes up at this point, so a
            // wrong order cannot pass unnoticed.
            auto& dialog = dynamic_cast<QFileDialog&>(d);
            if (expectedStart != nullptr) {
                EXPECT_EQ(dialog.selectedNameFilter(), expectedStart);
            }
            for (const QString& filter : dialog.nameFilters()) {
                // The opening bracket ends the label. Without it, "Text Document" would also match
                // "Text Document - MS-DOS Format (*.txt)".
                if (filter.startsWith(QString::fromLatin1(label) + " (")) {
                    dialog.selectNameFilter(filter);
                    // The signal is sent by hand, as if a user had picked the entry. It carries
                    // the label without its patterns, the form selectedNameFilter returns in these
                    // tests.
                    emit dialog.filterSelected(QString::fromLatin1(label));
                }
            }
            // The name is set after the list entry, so that nothing a change of entry does to the
            // name can replace it.
            dialog.selectFile(QPath(Out(name)));
            // Past the overwrite question, which this program does not own.
            static_cast<QDialog&>(dialog).done(QDialog::Accepted);
        });
    }
    void CancelFileDialog() {
        m_steps.m_steps.push_back([](QDialog& d) { dynamic_cast<QFileDialog&>(d).reject(); });
    }
    void ChooseButton(int index) {
        // The index is the button's place in the box, and its meaning depends on the question: 1
        // is Rich Text in the text-only question but Save As in the one about Word files.
        m_steps.m_steps.push_back([index](QDialog& d) {
            auto& box = dynamic_cast<CChoiceBox&>(d);
            box.Button(index)->click();
        });
    }

    std::vector<std::string> OutNames() const {
        std::vector<std::string> names;
        for (const auto& item : std::filesystem::directory_iterator(m_out.Path())) {
            names.push_back(item.path().filename().string());
        }
        // A directory is listed in no fixed order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Separate from the folder that holds the database, so a file saved here never mixes with the
    // fixture's own.
    TempDir m_out;
    ScriptedSteps m_steps;
};

TEST_F(SaveDocumentTest, SaveAsRichTextWritesWhatIsShownAndTakesTheName) {
    m_pDoc->ShowMineralReport(Entry("Quartz"));
    m_pDoc->ChangeDocType(kDocTypeRichText, false);
    // Written out instead of using ExpectFileDialog, because the state in which the dialog opens
    // is the point here.
    m_steps.m_steps.push_back([this](QDialog& d) {
        auto& dialog = dynamic_cast<QFileDialog&>(d);
        EXPECT_EQ(dialog.directory().absolutePath(), QPath(m_out.Path()));
        // There is no entry for Word files, as there is no Word converter here.
        EXPECT_EQ(dialog.nameFilters(),
                  (QStringList{"Rich Text Format (RTF) (*.rtf)", "Text Document (*.txt)",
                               "Text Document - MS-DOS Format (*.txt)"}));
        EXPECT_EQ(dialog.selectedNameFilter(), "Rich Text Format (RTF)");
        // The report's title gives the name and the current type gives the extension.
        EXPECT_EQ(dialog.selectedFiles(), QStringList(QPath(Out("Quartz.rtf"))));
        // Typed without an extension; the file is expected as saved.rtf.
        dialog.selectFile("saved");
        // QFileDialog makes accept protected, so it is called through QDialog. It is virtual, so
        // the file dialog's own handling still runs.
        static_cast<QDialog&>(dialog).accept();
    });
    ASSERT_TRUE(m_pDoc->OnFileSaveAs());
    EXPECT_EQ(m_steps.m_titles, std::vector<QString>{"Save As"});

    const std::string bytes = ReadFileBytes(Out("saved.rtf"));
    // The file is read into a fresh document and written again. Equal text and equal RTF show that
    // nothing was lost on the way to the disk.
    QTextDocument reread;
    ASSERT_TRUE(LoadRtfIntoDocument(reread, bytes));
    EXPECT_EQ(reread.toPlainText(), m_pView->document()->toPlainText());
    EXPECT_EQ(SaveRtf(reread), SaveRtf(*m_pView->document()));
    EXPECT_NE(ViewText().find("SiO2"), std::string::npos);

    // Saving gives the document the file's path and name in place of the report's title.
    EXPECT_EQ(m_pDoc->GetPathName(), Out("saved.rtf").string());
    EXPECT_EQ(m_pDoc->GetTitle(), "saved.rtf");
    EXPECT_EQ(m_pDoc->GetCurrentType(), kDocTypeRichText);
    EXPECT_FALSE(m_pDoc->IsModified());
    EXPECT_TRUE(m_messages.m_shown.empty());
    // Also shows that no helper file stays behind after a save that worked.
    EXPECT_EQ(OutNames(), std::vector<std::string>{"saved.rtf"});
}

TEST_F(SaveDocumentTest, TextTypesWriteWindowsAndMsDosBytesWithCrLf) {
    m_pDoc->ShowMineralReport(Entry("Andradite"));
    ExpectFileDialog("Text Document", "plain.txt");
    ASSERT_TRUE(m_pDoc->OnFileSaveAs());
    const std::string text = ReadFileBytes(Out("plain.txt"));
    EXPECT_EQ(text, SaveText(*m_pView->document()));
    // Lines end in CR LF, the formula's digits stand as plain text, and the accented e is the
    // single byte 0xE9 of the Windows code page.
    EXPECT_NE(text.find("Andradite\r\n\r\n\r\nFormula:  Ca3Fe2(SiO4)3\r\nCaf\xE9 coloured."),
              std::string::npos);
    EXPECT_EQ(text.find("{\\rtf"), std::string::npos);
    EXPECT_EQ(m_pDoc->GetCurrentType(), kDocTypeText);
    // Choosing a text entry in the dialog changes the document's type as well as the file.
    EXPECT_FALSE(m_pDoc->IsRichText());

    // A new report keeps the text type; its formatting brings the text-only question, and
    // Text there keeps the type for the dialog.
    m_pDoc->ShowMineralReport(Entry("Andradite"));
    // Queued in the order of asking: the question about losing the formatting comes first, then
    // the file dialog.
    ChooseButton(2);
    // The dialog has to open on the plain text entry, and the step then moves it to the MS-DOS
    // one.
    ExpectFileDialog("Text Document - MS-DOS Format", "dos.txt", "Text Document");
    ASSERT_TRUE(m_pDoc->OnFileSaveAs());
    const std::string dos = ReadFileBytes(Out("dos.txt"));
    // The same accented letter is 0x82 in the MS-DOS code pages, so this byte tells the two text
    // types apart.
    EXPECT_NE(dos.find("(SiO4)3\r\nCaf\x82 coloured."), std::string::npos);
    EXPECT_EQ(m_pDoc->GetCurrentType(), kDocTypeDosText);
}

// One answer to the text-only question and what has to follow. The `start` and `offered` fields
// are read only when `dialog` is set.
struct AnswerCase {
    const char* name;
    int button;
    bool dialog;         // the file dialog follows
    const char* start;   // the list entry it starts on
    const char* offered; // and the name it offers
    int typeAfterwards;  // when the dialog is cancelled, or after Cancel
};

// Listings name a case by its name.
void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds a parameter to the fixture, which is already a gtest test, so only the parameter interface
// is mixed in.
class TextOnlyQuestionTest : public SaveDocumentTest,
                             public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(TextOnlyQuestionTest, EachAnswerLeadsWhereItSays) {
    const AnswerCase& c = GetParam();
    m_pDoc->ShowMineralReport(Entry("Quartz"));
    // The question needs both conditions: the type is text before Save As starts, and the report
    // has formatting that text would lose.
    m_pDoc->ChangeDocType(kDocTypeText, false);
    m_steps.m_steps.push_back([&c](QDialog& d) {
        auto& box = dynamic_cast<CChoiceBox&>(d);
        EXPECT_EQ(box.TextLabel()->text(),
                  "You are about to save the document in Text-Only format, which will remove all "
                  "formatting. Save Quartz as");
        EXPECT_EQ(box.windowTitle(), "Orvane32");
        EXPECT_EQ(box.IconKind(), 2);
        EXPECT_EQ(box.Button(0)->text(), "&Word 6.0 Document");
        EXPECT_EQ(box.Button(1)->text(), "&Rich Text Document");
        EXPECT_EQ(box.Button(2)->text(), "&Text Document");
        EXPECT_EQ(box.Button(3)->text(), "Cancel");
        EXPECT_TRUE(box.Button(0)->isDefault());
        // Leaving the box without pressing a button counts as the fourth button, Cancel.
        EXPECT_EQ(box.GetCancelIndex(), 3);
        EXPECT_TRUE(box.HasContextHelpButton());
        EXPECT_EQ(box.HelpContextFor(box.Button(0)), 1017u);
        EXPECT_EQ(box.HelpContextFor(box.Button(1)), 1009u);
        EXPECT_EQ(box.HelpContextFor(box.Button(2)), 1008u);
        // Cancel has no help topic, unlike the three formats.
        EXPECT_EQ(box.HelpContextFor(box.Button(3)), 0u);
        box.Button(c.button)->click();
    });
    if (c.dialog) {
        m_steps.m_steps.push_back([this, &c](QDialog& d) {
            auto& dialog = dynamic_cast<QFileDialog&>(d);
            EXPECT_EQ(dialog.selectedNameFilter(), c.start);
            EXPECT_EQ(dialog.selectedFiles(), QStringList(QPath(Out(c.offered))));
            dialog.reject();
        });
    }
    // No case saves: either the question itself or the file dialog after it is cancelled.
    EXPECT_FALSE(m_pDoc->OnFileSaveAs());
    // With `dialog` set, this proves that the file dialog came. Without it, a file dialog would
    // have failed the test for want of a step.
    EXPECT_TRUE(m_steps.m_steps.empty());
    // Even after the Rich Text answer the type is text again, since the choice is dropped when the
    // dialog is cancelled.
    EXPECT_EQ(m_pDoc->GetCurrentType(), c.typeAfterwards);
    EXPECT_TRUE(OutNames().empty());
}

// The function at the end makes the case name part of the test name, so names must be unique and
// contain no spaces.
INSTANTIATE_TEST_SUITE_P(
    Answers, TextOnlyQuestionTest,
    ::testing::Values(
        // Without the Word converter its list entry is missing and rich text stands in.
        AnswerCase{"Word6", 0, true, "Rich Text Format (RTF)", "Quartz.rtf", kDocTypeText},
        AnswerCase{"RichText", 1, true, "Rich Text Format (RTF)", "Quartz.rtf", kDocTypeText},
        AnswerCase{"Text", 2, true, "Text Document", "Quartz.txt", kDocTypeText},
        AnswerCase{"Cancel", 3, false, "", "", kDocTypeText}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

TEST_F(SaveDocumentTest, SaveOnATextFileAsksOnceAndTextSavesInPlaceWithoutADialog) {
    m_pDoc->ShowMineralReport(Entry("Quartz"));
    ExpectFileDialog("Text Document", "q.txt");
    ASSERT_TRUE(m_pDoc->OnFileSaveAs());
    // Made formatted again: the report is shown anew into the same file's document.
    m_pView->LoadReportIntoView(m_history.UnpackCurReport());
    // Just one step is queued: after the Text answer, Save must write to q.txt straight away, and
    // a file dialog would fail the test.
    ChooseButton(2);
    ASSERT_TRUE(m_pDoc->OnFileSave());
    EXPECT_TRUE(m_steps.m_steps.empty());
    EXPECT_EQ(ReadFileBytes(Out("q.txt")), SaveText(*m_pView->document()));
    // The first title is from the Save As that made the file, the second from the question; no
    // further dialog came up.
    EXPECT_EQ(m_steps.m_titles, (std::vector<QString>{"Save As", "Orvane32"}));
}

// A type changed on the way to the dialog changes the offered name's extension too, so the
// file that was read is not replaced by one of another format under its old name.
TEST_F(SaveDocumentTest, ANewTypeOffersTheNameWithItsOwnExtension) {
    m_pDoc->ShowMineralReport(Entry("Quartz"));
    ExpectFileDialog("Text Document", "notes.txt");
    ASSERT_TRUE(m_pDoc->OnFileSaveAs());
    // Kept to show at the end that the saves cancelled below never touched the file.
    const std::string text = ReadFileBytes(Out("notes.txt"));
    m_pView->LoadReportIntoView(m_history.UnpackCurReport());
    // Answering Rich Text for a document saved as notes.txt needs a new name, so Save goes on to
    // the file dialog.
    ChooseButton(1);
    m_steps.m_steps.push_back([this](QDialog& d) {
        auto& dialog = dynamic_cast<QFileDialog&>(d);
        EXPECT_EQ(dialog.selectedNameFilter(), "Rich Text Format (RTF)");
        EXPECT_EQ(dialog.selectedFiles(), QStringList(QPath(Out("notes.rtf"))));
        dialog.reject();
    });
    EXPECT_FALSE(m_pDoc->OnFileSave());
    EXPECT_TRUE(m_steps.m_steps.empty());

    // The same for a type that cannot be written.
    m_pDoc->ChangeDocType(kDocTypeWrite, true);
    // Yes agrees to another format and leads to the file dialog, so its step is queued next.
    m_steps.m_steps.push_back(
        [](QDialog& d) { dynamic_cast<QMessageBox&>(d).button(QMessageBox::Yes)->click(); });
    m_steps.m_steps.push_back([this](QDialog& d) {
        auto& dialog = dynamic_cast<QFileDialog&>(d);
        // The type set above has no writable format, so rich text takes its place and sets the
        // extension.
        EXPECT_EQ(dialog.selectedFiles(), QStringList(QPath(Out("notes.rtf"))));
        dialog.reject();
    });
    EXPECT_FALSE(m_pDoc->OnFileSave());
    EXPECT_TRUE(m_steps.m_steps.empty());
    EXPECT_EQ(ReadFileBytes(Out("notes.txt")), text);

    // An extension that already fits, in capitals, stays as the file has it.
    ExpectFileDialog("Rich Text Format (RTF)", "OLD.RTF");
    // The document now has the path OLD.RTF, which the next part starts from.
    ASSERT_TRUE(m_pDoc->OnFileSaveAs());
    m_pDoc->ChangeDocType(kDocTypeWrite, true);
    m_steps.m_steps.push_back(
        [](QDialog& d) { dynamic_cast<QMessageBox&>(d).button(QMessageBox::Yes)->click(); });
    m_steps.m_steps.push_back([this](QDialog& d) {
        auto& dialog = dynamic_cast<QFileDialog&>(d);
        // Extensions are compared without regard to case: .RTF already fits rich text and is not
        // rewritten as .rtf.
        EXPECT_EQ(dialog.selectedFiles(), QStringList(QPath(Out("OLD.RTF"))));
        dialog.reject();
    });
    EXPECT_FALSE(m_pDoc->OnFileSave());
    EXPECT_TRUE(m_steps.m_steps.empty());
}

TEST_F(SaveDocumentTest, TypesThatCannotBeWrittenAskFirst) {
    m_pDoc->ShowMineralReport(Entry("Quartz"));
    ExpectFileDialog("Rich Text Format (RTF)", "q.rtf");
    ASSERT_TRUE(m_pDoc->OnFileSaveAs());
    // The bytes to compare with after four attempts to save, none of which may write.
    const std::string saved = ReadFileBytes(Out("q.rtf"));

    // Word 6 as found: Save, Save As or Cancel, Save As the default.
    m_pDoc->ChangeDocType(kDocTypeWinWord6, true);
    // Word files get a question of their own with a Save button, as they can be written with some
    // loss; other types can only go to another format.
    m_steps.m_steps.push_back([](QDialog& d) {
        auto& box = dynamic_cast<CChoiceBox&>(d);
        EXPECT_EQ(box.TextLabel()->text(),
                  "This document was created by Word 6.0. Orvane32 does not support all of the "
                  "features provided by Word 6.0. Therefore, you may lose information by saving "
                  "this file as a Word file with the same name.");
        EXPECT_EQ(box.Button(0)->text(), "&Save");
        EXPECT_EQ(box.Button(1)->text(), "Save &As...");
        EXPECT_TRUE(box.Button(1)->isDefault());
        EXPECT_FALSE(box.HasContextHelpButton());
        // Closing the box counts as Cancel, so no file dialog may follow.
        box.reject();
    });
    EXPECT_FALSE(m_pDoc->OnFileSave());
    // In this box the second button is Save As, so the file dialog comes next and is cancelled
    // there.
    ChooseButton(1);
    CancelFileDialog();
    EXPECT_FALSE(m_pDoc->OnFileSave());
    // A cancelled dialog leaves the document with the type it was found with.
    EXPECT_EQ(m_pDoc->GetCurrentType(), kDocTypeWinWord6);

    // Any other type: Yes goes to the dialog, No stops.
    m_pDoc->ChangeDocType(kDocTypeWrite, true);
    m_steps.m_steps.push_back([](QDialog& d) {
        auto& box = dynamic_cast<QMessageBox&>(d);
        EXPECT_EQ(box.text(), "Can not save this file in its current format.  Do you wish to save "
                              "this file in a different format?");
        EXPECT_EQ(box.icon(), QMessageBox::Question);
        // No file dialog step is queued, so the test fails if No leads to one.
        box.button(QMessageBox::No)->click();
    });
    EXPECT_FALSE(m_pDoc->OnFileSave());
    m_steps.m_steps.push_back(
        [](QDialog& d) { dynamic_cast<QMessageBox&>(d).button(QMessageBox::Yes)->click(); });
    CancelFileDialog();
    EXPECT_FALSE(m_pDoc->OnFileSave());
    EXPECT_EQ(m_pDoc->GetCurrentType(), kDocTypeWrite);
    EXPECT_TRUE(m_steps.m_steps.empty());
    EXPECT_EQ(ReadFileBytes(Out("q.rtf")), saved);
    EXPECT_EQ(OutNames(), std::vector<std::string>{"q.rtf"});
}

// A system error code raised while the file is written, and the message the user has to see for
// it.
struct FaultCase {
    const char* name;
    int err;
    const char* message; // "%1" is the file's path
};

// Listings name a case by its name.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture again, this time with one cause of failure for each run.
class FailedSaveTest : public SaveDocumentTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FailedSaveTest, AnExistingFileSurvivesAndTheTypeComesBack) {
    const FaultCase& c = GetParam();
    // A file of the same name exists already, so the test can see whether a failed save harms it.
    m_out.WriteFile("keep.rtf", "old text");
    m_pDoc->ShowMineralReport(Entry("Quartz"));
    m_pDoc->ChangeDocType(kDocTypeRichText, false);
    // The fault is put on the file once it is open, so the save fails while writing, after the
    // dialog and the opening have gone well.
    m_pDoc->SetOpenedFileHook([&c](CProgressFile& file) { file.InjectWriteFault(100, c.err); });
    // The text entry is picked for a rich text document, so the type is about to change when the
    // write fails.
    ExpectFileDialog("Text Document", "keep.rtf");
    EXPECT_FALSE(m_pDoc->OnFileSaveAs());
    ASSERT_EQ(m_messages.m_shown.size(), 1u);
    std::string expected = c.message;
    const size_t at = expected.find("%1");
    // The message for a full disk does not name the file, so there may be nothing to replace.
    if (at != std::string::npos) {
        expected.replace(at, 2, Out("keep.rtf").string());
    }
    EXPECT_EQ(m_messages.m_shown[0].m_strText, expected);
    EXPECT_EQ(m_messages.m_shown[0].m_nIcon, MessageIcon::Warning);
    // The wait cursor has to be down while the message is up, and still down after it.
    EXPECT_FALSE(m_messages.m_shown[0].m_bWaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The old contents are whole, and the listing below shows that no partly written file was left
    // next to it.
    EXPECT_EQ(ReadFileBytes(Out("keep.rtf")), "old text");
    EXPECT_EQ(OutNames(), std::vector<std::string>{"keep.rtf"});
    // Both the type and the name are those from before the attempt, so a later Save does not take
    // the failed file for the document's own.
    EXPECT_EQ(m_pDoc->GetCurrentType(), kDocTypeRichText);
    EXPECT_EQ(m_pDoc->GetPathName(), "");
    EXPECT_EQ(m_pDoc->GetTitle(), "Quartz");
}

// Four causes have error codes of their own. A code of zero means that none is known, and it gets
// the same general message as a hardware error.
INSTANTIATE_TEST_SUITE_P(
    Causes, FailedSaveTest,
    ::testing::Values(
        FaultCase{"DiskFull", ENOSPC, "Destination disk drive is full."},
        FaultCase{"HardwareError", EIO, "An unexpected error occurred while writing %1."},
        FaultCase{"AccessDenied", EACCES,
                  "Unable to write to %1, it is read-only or opened by someone else."},
        FaultCase{"ReadOnlyMedium", EROFS,
                  "Unable to write to %1.\nThe disk is write-protected.\nA file cannot be saved "
                  "on a write-protected disk."},
        FaultCase{"NoCauseKnown", 0, "An unexpected error occurred while writing %1."}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

TEST_F(SaveDocumentTest, AFolderThatIsGoneGivesTheFileErrorAndWritesNothing) {
    m_pDoc->ShowMineralReport(Entry("Quartz"));
    m_steps.m_steps.push_back([this](QDialog& d) {
        auto& dialog = dynamic_cast<QFileDialog&>(d);
        // The folder "gone" is never made. Ending the dialog with done instead of accept lets the
        // path through to the save itself.
        dialog.selectFile(QPath(Out("gone") / "q.rtf"));
        static_cast<QDialog&>(dialog).done(QDialog::Accepted);
    });
    EXPECT_FALSE(m_pDoc->OnFileSaveAs());
    ASSERT_EQ(m_messages.m_shown.size(), 1u);
    EXPECT_EQ(m_messages.m_shown[0].m_strText,
              (Out("gone") / "q.rtf").string() +
                  "\nCannot find this file.\nPlease verify that the correct path and file name "
                  "are given.");
    // The missing folder is not created on the way either.
    EXPECT_TRUE(OutNames().empty());
}

TEST_F(SaveDocumentTest, SaveOnAnArticleGoesToSaveAsOutsideTheDatabaseFolder) {
    const std::string article =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Welcome to \\b Orvane32\\b0 .\\par}";
    m_dir.WriteFile("Articles/Introduction.rtf", article);
    // The relative path is looked up in the database folder, where the article was just written.
    ASSERT_TRUE(m_pDoc->OnOpenDocument("Articles/Introduction.rtf"));
    m_steps.m_steps.push_back([this](QDialog& d) {
        auto& dialog = dynamic_cast<QFileDialog&>(d);
        // The dialog opens in the last save folder and not next to the article, though it keeps
        // the article's file name.
        EXPECT_EQ(dialog.directory().absolutePath(), QPath(m_out.Path()));
        EXPECT_EQ(dialog.selectedFiles(), QStringList(QPath(Out("Introduction.rtf"))));
        dialog.reject();
    });
    // The document has a path, yet Save asks for a new one, as articles belong to the database.
    EXPECT_FALSE(m_pDoc->OnFileSave());
    EXPECT_TRUE(m_steps.m_steps.empty());
    EXPECT_EQ(ReadFileBytes(m_dir.Path() / "Articles/Introduction.rtf"), article);

    // Saved under a name of the user's own, Save writes there without asking.
    ExpectFileDialog("Rich Text Format (RTF)", "mine.rtf");
    // This first Save uses the queued dialog. The second one below has no step left, so it passes
    // only if it writes to mine.rtf without asking.
    ASSERT_TRUE(m_pDoc->OnFileSave());
    ASSERT_TRUE(m_pDoc->OnFileSave());
    EXPECT_TRUE(m_steps.m_steps.empty());
    EXPECT_EQ(m_pDoc->GetPathName(), Out("mine.rtf").string());
    // Neither the cancelled save nor the two that went through wrote to the article.
    EXPECT_EQ(ReadFileBytes(m_dir.Path() / "Articles/Introduction.rtf"), article);
}

// A file that fails while it is read leaves an emptied document; Save must not write that
// over the file the document had been saved to before.
TEST_F(SaveDocumentTest, AFailedReadLeavesNoNameToSaveOver) {
    m_pDoc->ShowMineralReport(Entry("Quartz"));
    m_pDoc->ChangeDocType(kDocTypeRichText, false);
    ExpectFileDialog("Rich Text Format (RTF)", "mine.rtf");
    ASSERT_TRUE(m_pDoc->OnFileSaveAs());
    // Compared at the end, to show that the emptied document did not replace it.
    const std::string saved = ReadFileBytes(Out("mine.rtf"));

    // A regular file whose first read fails.
    EXPECT_FALSE(m_pDoc->OnOpenDocument("/proc/self/mem"));
    // On Linux this file opens, but its first bytes stand for an address that is not mapped, so
    // the very first read gives an error.
    ASSERT_EQ(m_messages.m_shown.size(), 1u);
    EXPECT_EQ(m_messages.m_shown[0].m_strText,
              "An unexpected error occurred while reading /proc/self/mem.");
    // With no path left, Save has nothing to write to and must ask for a name.
    EXPECT_EQ(m_pDoc->GetPathName(), "");
    EXPECT_EQ(m_pDoc->GetTitle(), "Untitled");

    // The only step queued is for the file dialog, so Save fails the test if it comes up with
    // another question.
    CancelFileDialog();
    EXPECT_FALSE(m_pDoc->OnFileSave());
    EXPECT_TRUE(m_steps.m_steps.empty());
    EXPECT_EQ(ReadFileBytes(Out("mine.rtf")), saved);
}

TEST_F(SaveDocumentTest, WithoutALastFolderTheDialogStartsInTheDocumentsFolder) {
    // Undoes what SetUp stored, so the dialog has to choose a folder by itself.
    m_pDoc->FileDialogs().m_strLastSaveFolder.clear();
    m_pDoc->ShowLocalitySearchReport("Tsumeb");
    // The title a search for a place and its country gets.
    m_pDoc->SetTitle("Tsumeb, Namibia");
    m_pDoc->ChangeDocType(kDocTypeRichText, false);
    m_steps.m_steps.push_back([](QDialog& d) {
        auto& dialog = dynamic_cast<QFileDialog&>(d);
        // A default state has no last folder either, so both sides use the same fallback. The next
        // check makes sure that this is not simply the current directory.
        EXPECT_EQ(dialog.directory().absolutePath(), SaveStartFolder(FileDialogState{}));
        EXPECT_NE(dialog.directory().absolutePath(), QDir::currentPath());
        // The name offered is the title up to its first space, so the comma stays: "Tsumeb,
        // Namibia" gives "Tsumeb,". Asking with value(0) gives an empty string for an empty list,
        // which fails the check without reading past the end.
        EXPECT_TRUE(dialog.selectedFiles().value(0).endsWith("/Tsumeb,.rtf"));
        dialog.reject();
    });
    EXPECT_FALSE(m_pDoc->OnFileSaveAs());
    EXPECT_TRUE(m_steps.m_steps.empty());
}

} // namespace

// The history keeps its reports packed: a report shown again by any way back saves the same
// bytes, and copies the same text, as when it was first built.
TEST_F(SaveDocumentTest, AReportShownAgainFromTheHistorySavesTheSameBytes) {
    // Set before the first report, so that all the bytes compared below are rich text; new reports
    // keep the type.
    m_pDoc->ChangeDocType(kDocTypeRichText, false);
    // The trail becomes Andradite at 0, Tsumeb at 1 and Quartz at 2, the numbers used with
    // ShowReportFromTrail.
    m_pDoc->ShowMineralReport(Entry("Andradite"));
    const std::string andradite = m_pDoc->SaveToBytes();
    const std::string andraditeText = ViewText();
    m_pDoc->ShowLocalitySearchReport("tsumeb");
    const std::string tsumeb = m_pDoc->SaveToBytes();
    m_pDoc->ShowMineralReport(Entry("Quartz"));
    const std::string quartz = m_pDoc->SaveToBytes();
    // Makes sure that the text compared at the end has a letter outside ASCII, which packing could
    // damage.
    ASSERT_NE(andraditeText.find("Caf\xC3\xA9"), std::string::npos);

    // The steps build on each other and must stay in this order. From Quartz, two steps back reach
    // Andradite and one forward reaches Tsumeb. After a jump to Quartz, the last report is Tsumeb
    // again.
    const struct {
        const char* way;
        std::function<void()> step;
        const std::string& expected;
    } ways[] = {
        {"Back", [this] { m_pDoc->ShowReportBack(); }, tsumeb},
        {"Back again", [this] { m_pDoc->ShowReportBack(); }, andradite},
        {"Forward", [this] { m_pDoc->ShowReportForward(); }, tsumeb},
        {"History item", [this] { m_pDoc->ShowReportFromTrail(2); }, quartz},
        {"Last Report", [this] { m_pDoc->ShowLastReport(); }, tsumeb},
        {"History item", [this] { m_pDoc->ShowReportFromTrail(0); }, andradite},
    };
    for (const auto& way : ways) {
        way.step();
        EXPECT_EQ(m_pDoc->SaveToBytes(), way.expected) << way.way;
    }
    // The last step showed Andradite, so its text can be compared with the one kept from the first
    // showing.
    EXPECT_EQ(ViewText(), andraditeText);
}
