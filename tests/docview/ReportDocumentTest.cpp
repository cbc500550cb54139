#include "DocFixture.h"

#include "docview/CWaitDlg.h"
#include "formats/DocTypes.h"
#include "richtext/qt/DisplayFace.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace {

class ReportDocumentTest : public ::testing::Test, public DocFixture {
protected:
    void SetUp() override { WriteStandardDatabase(); }

    // The line break makes the whole first line count: "Quartz" would otherwise also accept a
    // title that merely begins with it.
    bool ViewStartsWith(const std::string& title) const {
        return ViewText().rfind(title + "\n", 0) == 0;
    }
};

TEST_F(ReportDocumentTest, MineralReportFillsTheViewReadOnlyWithItsFormats) {
    // The spy must be connected before the report is shown, or the signal would be missed.
    QSignalSpy titles(m_pDoc.get(), &COrvane32Doc::titleChanged);
    // The lower-case name still finds the entry, and title and text use the spelling of the index.
    m_pDoc->ShowMineralReport(Entry("quartz"));

    const std::string text = ViewText();
    EXPECT_TRUE(ViewStartsWith("Quartz")) << text;
    EXPECT_NE(text.find("Hardness:"), std::string::npos);
    EXPECT_NE(text.find("SiO2"), std::string::npos);
    EXPECT_NE(text.find("Localities:"), std::string::npos);
    // Localities sort by their reversed names: Italy before Namibia.
    EXPECT_LT(text.find("Dolomites, Italy"), text.find("Tsumeb, Otavi, Namibia"));
    EXPECT_TRUE(m_pView->isReadOnly());
    EXPECT_FALSE(m_pDoc->IsModified());
    EXPECT_EQ(m_pDoc->GetTitle(), "Quartz");
    ASSERT_EQ(titles.count(), 1);
    EXPECT_EQ(titles.at(0).at(0).toString(), "Quartz");

    // The title: 24 points, bold, centred, Times New Roman.
    QTextCursor title(m_pView->document());
    // A cursor reports the format of the character before it, so position 1 reads the first
    // letter.
    title.setPosition(1);
    EXPECT_EQ(title.charFormat().fontPointSize(), 24);
    EXPECT_TRUE(title.charFormat().font().bold());
    EXPECT_EQ(FormatFace(title.charFormat()), "Times New Roman");
    EXPECT_EQ(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    // The subscript 2 of SiO2 is 8 points and lowered.
    const QString plain = m_pView->document()->toPlainText();
    QTextCursor sub(m_pView->document());
    // Four characters on from the "S" the cursor stands just behind the "2", whose format is then
    // read.
    sub.setPosition(static_cast<int>(plain.indexOf("SiO2")) + 4);
    EXPECT_EQ(sub.charFormat().fontPointSize(), 8);

    EXPECT_EQ(m_history.GetCurTitle(), "Quartz");
    // Addresses are compared, so it has to be the very entry of the index and not merely an equal
    // one.
    EXPECT_EQ(m_history.GetCurrentEntry(m_index), &Entry("Quartz"));
    EXPECT_EQ(m_pDoc->GetActiveWaitDialog(), nullptr);
}

TEST_F(ReportDocumentTest, WaitDialogClosesAfterReadingExceptForASynonym) {
    // Moved away from the default place, so that the centre of the window and the centre of the
    // screen are unlikely to coincide.
    m_pWindow->move(40, 30);
    m_pWindow->show();
    // The window's frame geometry is only dependable once the window system has put it on the
    // screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pWindow.get()));
    std::vector<bool> visibleAtHandOver;
    QPoint centre;
    // The dialog is gone when ShowMineralReport returns, so it is examined while the report is
    // being announced.
    QObject::connect(m_pDoc.get(), &COrvane32Doc::reportShown, [&] {
        CWaitDlg* dialog = m_pDoc->GetActiveWaitDialog();
        ASSERT_NE(dialog, nullptr);
        visibleAtHandOver.push_back(dialog->isVisible());
        // Overwritten by each report; the value used below is the one from Amethyst, whose dialog
        // is still visible.
        centre = dialog->frameGeometry().center();
    });
    m_pDoc->ShowMineralReport(Entry("Calcite"));
    m_pDoc->ShowMineralReport(Entry("Amethyst"));
    EXPECT_EQ(visibleAtHandOver, (std::vector<bool>{false, true}));
    // Over the main window, not the middle of the screen.
    EXPECT_LE((centre - m_pWindow->frameGeometry().center()).manhattanLength(), 1);
    EXPECT_NE(ViewText().find("A synonym of Quartz"), std::string::npos);
    // Each wait cursor that was set must have been taken back, or the program would keep showing
    // it.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ReportDocumentTest, LastReportGoesBackAndForth) {
    m_pDoc->ShowMineralReport(Entry("Albite"));
    m_pDoc->ShowMineralReport(Entry("Calcite"));
    m_pDoc->ShowLastReport();
    EXPECT_TRUE(ViewStartsWith("Albite"));
    EXPECT_EQ(m_pDoc->GetTitle(), "Albite");
    EXPECT_EQ(m_history.GetCurrentEntry(m_index), &Entry("Albite"));
    EXPECT_TRUE(m_pView->isReadOnly());
    // The second call returns to Calcite: the two latest reports change places, and the command
    // does not walk further back.
    m_pDoc->ShowLastReport();
    EXPECT_TRUE(ViewStartsWith("Calcite"));
    EXPECT_EQ(m_pDoc->GetTitle(), "Calcite");
    EXPECT_EQ(m_history.GetCurrentEntry(m_index), &Entry("Calcite"));
}

TEST_F(ReportDocumentTest, LastReportAfterALocalitySearchMakesTheMineralCurrentAgain) {
    m_pDoc->ShowMineralReport(Entry("Albite"));
    m_pDoc->ShowLocalitySearchReport("tsumeb");
    EXPECT_TRUE(ViewStartsWith("Orvane Locality Search"));
    EXPECT_NE(ViewText().find("Tsumeb, Otavi, Namibia"), std::string::npos);
    EXPECT_EQ(m_pDoc->GetTitle(), "tsumeb");
    EXPECT_EQ(m_pDoc->GetLocalityMatches(), 2);
    // A search report belongs to no mineral, so no entry is current while it is on show.
    EXPECT_EQ(m_history.GetCurrentEntry(m_index), nullptr);

    m_pDoc->ShowLastReport();
    EXPECT_TRUE(ViewStartsWith("Albite"));
    EXPECT_EQ(m_history.GetCurrentEntry(m_index), &Entry("Albite"));
    // The search has moved to the previous place, so another call would bring it back.
    EXPECT_EQ(m_history.GetPrevTitle(), "tsumeb");
    EXPECT_TRUE(m_messages.m_shown.empty());
}

// The frame rewrites the Report menu when a report is on show: by then the entry is current.
TEST_F(ReportDocumentTest, ReportIsAnnouncedOnceItsEntryIsCurrent) {
    // The entry is noted inside the signal. A check after the call could not tell whether it
    // became current before or after the announcement.
    std::vector<const IndexEntry*> currentWhenAnnounced;
    QObject::connect(m_pDoc.get(), &COrvane32Doc::reportShown,
                     [&] { currentWhenAnnounced.push_back(m_history.GetCurrentEntry(m_index)); });
    m_pDoc->ShowLocalitySearchReport("tsumeb");
    m_pDoc->ShowMineralReport(Entry("Albite"));
    m_pDoc->ShowLocalitySearchReport("tsumeb");
    m_pDoc->ShowLastReport();
    EXPECT_EQ(currentWhenAnnounced, (std::vector<const IndexEntry*>{nullptr, &Entry("Albite"),
                                                                    nullptr, &Entry("Albite")}));
}

TEST_F(ReportDocumentTest, SameMineralTwiceKeepsTheReportBeforeIt) {
    m_pDoc->ShowMineralReport(Entry("Albite"));
    m_pDoc->ShowMineralReport(Entry("Quartz"));
    // The repeated report must not push itself into the previous place, or going back would show
    // Quartz again.
    m_pDoc->ShowMineralReport(Entry("Quartz"));
    EXPECT_EQ(m_history.GetPrevTitle(), "Albite");
    m_pDoc->ShowLastReport();
    EXPECT_TRUE(ViewStartsWith("Albite"));
}

TEST_F(ReportDocumentTest, LocalitySearchThatFindsNothingKeepsWhatIsShown) {
    m_pDoc->ShowMineralReport(Entry("Albite"));
    m_pDoc->ShowLocalitySearchReport("Atlantis");
    ASSERT_EQ(m_messages.m_shown.size(), 1u);
    EXPECT_EQ(m_messages.m_shown[0].m_strText, "No localities found matching text entered");
    EXPECT_EQ(m_messages.m_shown[0].m_strCaption, "Sorry!");
    EXPECT_EQ(m_messages.m_shown[0].m_nIcon, MessageIcon::None);
    // Cursor and dialog are recorded at the moment of the message. Both must be down by then,
    // because the program now waits for the user and no longer for the search.
    EXPECT_FALSE(m_messages.m_shown[0].m_bWaitCursor);
    EXPECT_FALSE(m_messages.m_shown[0].m_bWaitDialogUp);
    EXPECT_TRUE(ViewStartsWith("Albite"));
    EXPECT_EQ(m_pDoc->GetTitle(), "Albite");
    // The failed search leaves no trace in the history, so going back still works from Albite.
    EXPECT_EQ(m_history.GetCurTitle(), "Albite");
    EXPECT_EQ(m_pDoc->GetLocalityMatches(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // An empty text does nothing at all.
    m_pDoc->ShowLocalitySearchReport("");
    // The one message is still that of the search before.
    EXPECT_EQ(m_messages.m_shown.size(), 1u);
}

TEST_F(ReportDocumentTest, MissingLocalityIndexShowsBothMessages) {
    // SetUp has just written this index, so it has to be removed here to be missing.
    std::filesystem::remove(m_dir.Path() / "global.loc");
    m_pDoc->ShowLocalitySearchReport("tsumeb");
    ASSERT_EQ(m_messages.m_shown.size(), 2u);
    EXPECT_EQ(m_messages.m_shown[0].m_strText, "Cannot open global locality index (global.loc)");
    EXPECT_EQ(m_messages.m_shown[0].m_strCaption, "Error!");
    EXPECT_TRUE(m_messages.m_shown[0].m_bWaitCursor); // the search is still running
    EXPECT_TRUE(m_messages.m_shown[0].m_bWaitDialogUp);
    // The missing index does not end the command: the search counts as having found nothing, and
    // the second message follows once the wait is over.
    EXPECT_EQ(m_messages.m_shown[1].m_strText, "No localities found matching text entered");
    EXPECT_FALSE(m_messages.m_shown[1].m_bWaitCursor);
    EXPECT_FALSE(m_messages.m_shown[1].m_bWaitDialogUp);
}

TEST_F(ReportDocumentTest, ReportResetEmptiesTheTextButKeepsTheType) {
    m_pDoc->ChangeDocType(kDocTypeRichText, false);
    m_pDoc->ShowMineralReport(Entry("Albite"));
    EXPECT_EQ(m_pDoc->GetCurrentType(), kDocTypeRichText);
    EXPECT_TRUE(m_pDoc->GetPathName().empty());
    // Undo must not bring back the text that the report replaced.
    EXPECT_FALSE(m_pView->document()->isUndoAvailable());
}

TEST_F(ReportDocumentTest, ChangeDocTypeSwitchesRichTextAndLayouts) {
    QSignalSpy stored(m_pDoc.get(), &COrvane32Doc::barStateStoreRequested);
    QSignalSpy restored(m_pDoc.get(), &COrvane32Doc::barStateRestoreRequested);

    m_pDoc->ChangeDocType(kDocTypeRichText, false);
    EXPECT_TRUE(m_pDoc->IsRichText());
    EXPECT_EQ(stored.count(), 0); // nothing to store for no type
    ASSERT_EQ(restored.count(), 1);
    EXPECT_EQ(restored.at(0).at(0).toInt(), kDocTypeRichText);
    // Rich text wraps to the window until the user chooses otherwise.
    EXPECT_EQ(m_pView->GetWordWrap(), kWrapToWindow);

    m_pView->SetWordWrap(kWrapNone); // the user's choice for rich text
    m_pView->WrapChanged();
    m_pDoc->ChangeDocType(kDocTypeDosText, false);
    EXPECT_FALSE(m_pDoc->IsRichText());
    ASSERT_EQ(stored.count(), 1);
    EXPECT_EQ(stored.at(0).at(0).toInt(), kDocTypeRichText);
    EXPECT_EQ(restored.at(1).at(0).toInt(), kDocTypeText); // MS-DOS text uses the text block
    // Leaving a type saves the view's current wrapping among the options of that type, from which
    // it is taken again on return.
    EXPECT_EQ(m_typeOptions.GetDocTypeOptions(kDocTypeRichText).m_nWrap, kWrapNone);

    // Only the type changes. The layout signals stay silent, so their counts remain at 1 and 2.
    m_pDoc->ChangeDocType(kDocTypeWord6, true); // keeping the options: no layout switch
    EXPECT_TRUE(m_pDoc->IsRichText());
    EXPECT_EQ(stored.count(), 1);
    EXPECT_EQ(restored.count(), 2);

    m_pDoc->ChangeDocType(kDocTypeWord6, false); // the same type: nothing
    EXPECT_EQ(stored.count(), 1);

    m_pDoc->ChangeDocType(kDocTypeRichText, false);
    // The choice stored when rich text was left is applied again, to the setting and to the widget
    // itself.
    EXPECT_EQ(m_pView->GetWordWrap(), kWrapNone);
    EXPECT_EQ(m_pView->lineWrapMode(), QTextEdit::NoWrap);

    // Some types share the options of another and some have their own: embedded objects use those
    // of rich text, executables theirs.
    EXPECT_EQ(m_pDoc->OptionsTypeFor(kDocTypeEmbedded), kDocTypeRichText);
    EXPECT_EQ(m_pDoc->OptionsTypeFor(kDocTypeExecutable), kDocTypeExecutable);
}

TEST_F(ReportDocumentTest, NewDocumentTakesTheStartType) {
    m_startOptions.m_nStartDocType = kDocTypeText;
    ASSERT_TRUE(m_pDoc->OnNewDocument());
    EXPECT_EQ(m_pDoc->GetCurrentType(), kDocTypeText);
    EXPECT_FALSE(m_pDoc->IsRichText());
    EXPECT_EQ(m_pDoc->GetTitle(), "Untitled");
    EXPECT_TRUE(ViewText().empty());
}

TEST_F(ReportDocumentTest, ClosingNeverAsksToSave) {
    m_pDoc->ShowMineralReport(Entry("Albite"));
    // Stands for any change to the text, so that there is something a close could ask about.
    m_pView->document()->setModified(true);
    m_pDoc->PreCloseFrame();
    EXPECT_FALSE(m_pDoc->IsModified());
    EXPECT_TRUE(m_messages.m_shown.empty());
}

TEST_F(ReportDocumentTest, SendMailAttachesTheDocumentNamedAfterTheTitle) {
    QString program;
    QStringList arguments;
    m_pDoc->SetMailCheck([] { return QString(); });
    // Notes the command instead of starting it. Returning true reports a successful start.
    m_pDoc->SetLauncher([&](const QString& p, const QStringList& a) {
        program = p;
        arguments = a;
        return true;
    });
    // The type is set before the report, which keeps it; the attachment is then expected as RTF.
    m_pDoc->ChangeDocType(kDocTypeRichText, false);
    m_pDoc->ShowMineralReport(Entry("Quartz"));
    m_pDoc->OnFileSendMail();
    EXPECT_EQ(program, "xdg-email");
    // The elements are read below, so the test stops here if there are not exactly two.
    ASSERT_EQ(arguments.size(), 2);
    EXPECT_EQ(arguments[0], "--attach");
    EXPECT_TRUE(arguments[1].endsWith("/Quartz.rtf")) << arguments[1].toStdString();
    const std::string sent = ReadFileBytes(arguments[1].toStdString());
    EXPECT_EQ(sent.rfind("{\\rtf", 0), 0u);
    EXPECT_NE(sent.find("Quartz"), std::string::npos);
    EXPECT_EQ(m_pDoc->GetTitle(), "Quartz"); // the title itself is left alone

    // A title with a full stop is used as it is; a separator cannot lead out of the folder.
    m_pDoc->SetTitle("notes.v2/../x");
    m_pDoc->OnFileSendMail();
    // Both slashes have become underscores, and no .rtf is added because the title already
    // contains a full stop.
    EXPECT_TRUE(arguments[1].endsWith("/notes.v2_.._x")) << arguments[1].toStdString();

    m_pDoc->SetLauncher([](const QString&, const QStringList&) { return false; });
    m_pDoc->OnFileSendMail();
    // Exactly one message, so the two successful sends before this gave none.
    ASSERT_EQ(m_messages.m_shown.size(), 1u);
    EXPECT_EQ(m_messages.m_shown[0].m_strText, "Unable to load mail system support.");

    // No mail program on the desktop: the reason is told and the helper is not started.
    program.clear();
    m_pDoc->SetLauncher([&](const QString& p, const QStringList&) {
        program = p;
        return true;
    });
    m_pDoc->SetMailCheck([] { return QStringLiteral("No mail program is set up."); });
    m_pDoc->OnFileSendMail();
    // The launcher would have filled in the name that was cleared above, so an empty one proves
    // that it was not called.
    EXPECT_TRUE(program.isEmpty());
    ASSERT_EQ(m_messages.m_shown.size(), 2u);
    EXPECT_EQ(m_messages.m_shown[1].m_strText,
              "Unable to load mail system support.\n\nNo mail program is set up.");
}

} // namespace
