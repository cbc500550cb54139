/*
 * Drives the report view with Qt mouse and key events and with direct calls, then checks what it
 * shows, selects, copies and saves. SetUp puts the Quartz report on screen first, so the expected
 * titles and history reckon from there. Mouse tests turn a word into a viewport point through
 * PointOf, which moves the text cursor and may scroll. Results are read back as plain text, as the
 * view's cursor, or from the fixture's records of messages, status texts and history. The two zoom
 * and palette tests at the end compare saved and copied RTF with a baseline taken before the look
 * changes.
 */
#include "DocFixture.h"

#include "docview/ViewCommandRouter.h"
#include "formats/DocTypes.h"
#include "richtext/qt/DisplayFace.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Enables a single command id and records each id that is run, so the menu test can tell enabled
// entries from disabled ones and see what a triggered entry asked for.
class FakeRouter final : public ViewCommandRouter {
public:
    bool IsCommandEnabled(int id) override { return id == 32818; }
    void RunCommand(int id) override { m_run.push_back(id); }
    std::vector<int> m_run;
};

// Each test gets a window of its own that is already on screen, because clicks, insets and menu
// positions are checked in real widget coordinates.
class ReportViewTest : public ::testing::Test, public DocFixture {
protected:
    void SetUp() override {
        WriteStandardDatabase();
        m_pWindow->show();
        // A failed ASSERT in SetUp keeps the test body from running, so no test clicks into a
        // window that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pWindow.get()));
        // This is the first history entry: after one double click on another mineral, the previous
        // title is Quartz.
        m_pDoc->ShowMineralReport(Entry("Quartz"));
    }

    // The viewport point in the middle of the `nth` occurrence of `word`.
    QPoint PointOf(const QString& word, int nth = 0) const {
        const QString text = m_pView->document()->toPlainText();
        // Starting at -1 makes the first search begin at index 0. `nth` counts from zero, so nth =
        // 2 runs the loop three times and ends on the third occurrence.
        qsizetype at = -1;
        for (int i = 0; i <= nth; ++i) {
            at = text.indexOf(word, at + 1);
        }
        EXPECT_GE(at, 0) << word.toStdString();
        QTextCursor cursor(m_pView->document());
        // One past the first letter puts the cursor inside the word. At its left edge, a click
        // could be taken for the gap before it.
        cursor.setPosition(static_cast<int>(at) + 1);
        // The rectangle below is in viewport coordinates and depends on the scroll position, so
        // the view has to scroll to the word before it is measured. A selection made earlier is
        // lost here.
        m_pView->setTextCursor(cursor);
        m_pView->ensureCursorVisible();
        return m_pView->cursorRect(cursor).center();
    }

    void DoubleClick(const QString& word, int nth = 0) {
        // The events go to the viewport, the child widget that shows the text, and PointOf gives
        // its point in the same coordinates.
        QTest::mouseDClick(m_pView->viewport(), Qt::LeftButton, {}, PointOf(word, nth));
    }

    // The RTF that Copy puts on the clipboard for the whole text; the cursor goes back to the
    // start afterwards.
    QByteArray CopiedRtf() {
        // Copy takes the selection only, so the whole text is selected first.
        m_pView->selectAll();
        m_pView->copy();
        // The bytes are held by value, so they outlast the clipboard's data, which the next Copy
        // replaces.
        const QByteArray bytes = QApplication::clipboard()->mimeData()->data("text/rtf");
        m_pView->setTextCursor(QTextCursor(m_pView->document()));
        return bytes;
    }

    bool ViewStartsWith(const std::string& title) const {
        // Searching backwards from position 0 can match only at the very start. The newline makes
        // the title fill its line: "Quartz" does not match a text that starts with "Quartzite".
        return ViewText().rfind(title + "\n", 0) == 0;
    }
};

// The text, the document's title and the history have to move together when a name is followed.
TEST_F(ReportViewTest, DoubleClickOnAMineralNameShowsItsReport) {
    DoubleClick("Albite");
    EXPECT_TRUE(ViewStartsWith("Albite")) << ViewText();
    EXPECT_EQ(m_pDoc->GetTitle(), "Albite");
    EXPECT_EQ(m_history.GetPrevTitle(), "Quartz");
}

TEST_F(ReportViewTest, DoubleClickFindsANameInAnyCaseOrWithAccentsThatFold) {
    // The database text has one byte for each letter: 0xED is the i with an acute accent in the
    // Windows code page. The view shows the same letter, written 0xC3 0xAD in the UTF-8 of the
    // table below.
    m_db.AddMineral("Wolframite", "Seen with CALCITE and alb\xEDte.\n");
    // SetUp has already written the standard database, so the index is reloaded before Entry asks
    // for the added record.
    ReloadIndex();
    const struct {
        const char* m_pszWord; // UTF-8, as shown
        const char* m_pszShown;
    } cases[] = {{"CALCITE", "Calcite"}, {"alb\xC3\xADte", "Albite"}};
    for (const auto& c : cases) {
        // The double click of the case before left another report on screen, so each case starts
        // again from Wolframite.
        m_pDoc->ShowMineralReport(Entry("Wolframite"));
        DoubleClick(QString::fromUtf8(c.m_pszWord));
        EXPECT_TRUE(ViewStartsWith(c.m_pszShown)) << c.m_pszWord;
    }
}

TEST_F(ReportViewTest, DoubleClickOnAWordThatNamesNothingChangesNothing) {
    const std::string before = ViewText();
    DoubleClick("often");
    EXPECT_EQ(ViewText(), before);
    // The double click still selects, and its selection takes in the space after the word.
    EXPECT_EQ(m_pView->textCursor().selectedText(), "often ");
    EXPECT_TRUE(m_messages.m_shown.empty());
    // Quartz is the only report shown so far, so an empty previous title means that the failed
    // lookup added nothing to the history.
    EXPECT_EQ(m_history.GetPrevTitle(), "");
}

TEST_F(ReportViewTest, DoubleClickOnTheFirstWordOfATwoWordNameLooksUpThatWordOnly) {
    // "Rose Quartz" is in the index, "Rose" is not.
    const std::string before = ViewText();
    // The lookup does not reach over a space to the next word, unlike the bracketed suffixes in
    // the next test.
    DoubleClick("Rose");
    EXPECT_EQ(ViewText(), before);
    // The second word is a name of its own.
    DoubleClick("Quartz", 2);
    // The index 2 in the click above counts from zero, so it was the third "Quartz" in the report
    // that was hit.
    EXPECT_TRUE(ViewStartsWith("Quartz"));
    EXPECT_EQ(m_history.GetCurTitle(), "Quartz");
}

// The click lands on the letters before the hyphen. A suffix in round or square brackets is joined
// to them if the index has the longer name; otherwise the word is looked up without it.
TEST_F(ReportViewTest, DoubleClickTakesInANameSuffixTheIndexKnows) {
    m_db.AddMineral("Agardite-(Ce)", "Green needles.\n");
    // One report names all three forms, so the cases differ only in the word that is clicked.
    m_db.AddMineral("Zircon", "Seen with Agardite-(Ce), Sulfur-[3R] and Albite-(Zz).\n");
    m_db.AddMineral("Sulfur-[3R]", "Yellow.\n");
    ReloadIndex();
    const struct {
        const char* m_pszWord;
        const char* m_pszShown;
    } cases[] = {{"Agardite", "Agardite-(Ce)"},
                 {"Sulfur", "Sulfur-[3R]"},
                 // No "Albite-(Zz)" in the index: the word alone is looked up.
                 {"Albite", "Albite"}};
    for (const auto& c : cases) {
        m_pDoc->ShowMineralReport(Entry("Zircon"));
        DoubleClick(c.m_pszWord);
        EXPECT_TRUE(ViewStartsWith(c.m_pszShown)) << c.m_pszWord << ": " << ViewText();
    }
}

TEST_F(ReportViewTest, ShiftF10OpensTheMenuOnceAtTheSelectionEnd) {
    FakeRouter router;
    m_pView->SetCommandRouter(&router);
    std::vector<QStringList> menus;
    std::vector<QPoint> positions;
    // The runner is handed the finished menu and its position, so the test can read the entries
    // and trigger one of them without a user.
    m_pView->SetMenuRunner([&](QMenu& menu, const QPoint& pos) {
        QStringList texts;
        for (QAction* action : menu.actions()) {
            // Order, separators and the disabled state all go into one list of strings, so a
            // single comparison covers them.
            texts << (action->isSeparator()
                          ? "-"
                          : action->text() + (action->isEnabled() ? "" : "(off)"));
        }
        menus.push_back(texts);
        positions.push_back(pos);
        // The entry is triggered while the runner is being called; the test keeps strings and
        // points from the menu, but no pointers into it.
        for (QAction* action : menu.actions()) {
            // An action carries its command id as data, and this is the id FakeRouter enables.
            if (action->data().toInt() == 32818) {
                action->trigger();
            }
        }
    });

    QTextCursor selection(m_pView->document());
    const int start = static_cast<int>(m_pView->document()->toPlainText().indexOf("Albite"));
    selection.setPosition(start);
    // The six letters of "Albite" are selected with the cursor at the end, the place where the
    // menu is expected.
    selection.setPosition(start + 6, QTextCursor::KeepAnchor);
    m_pView->setTextCursor(selection);
    QTextCursor end(m_pView->document());
    end.setPosition(start + 6);
    // Measured after the selection is set, since setting the cursor can scroll the view and move
    // the point.
    const QPoint expected = m_pView->viewport()->mapToGlobal(m_pView->cursorRect(end).topLeft());

    m_pView->setFocus();
    QTest::keyClick(m_pView, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(positions[0], expected);
    // Two entries are expected enabled although the router accepts one id, so one of them does not
    // depend on the router's answer.
    EXPECT_EQ(menus[0], (QStringList{"&Copy", "-", "Examine Highlighted Mineral",
                                     "Show Highlighted &Locality(off)", "Object P&roperties(off)",
                                     "&Object(off)"}));
    EXPECT_EQ(router.m_run, (std::vector<int>{32818}));

    // Each of these keys shares one half of Shift+F10, the key or the modifier, and must not open
    // a second menu.
    QTest::keyClick(m_pView, Qt::Key_F10);
    QTest::keyClick(m_pView, Qt::Key_F9, Qt::ShiftModifier);
    EXPECT_EQ(menus.size(), 1u);
}

// The flag chooses the default format left behind: Courier New for true, Times New Roman for
// false. HasOnlyDefaultTextFormat measures against the first, so even an empty document fails it
// after DeleteContents(false).
TEST_F(ReportViewTest, EmptyingLeavesTheDefaultFormatOfTheType) {
    m_pView->DeleteContents(true);
    EXPECT_TRUE(ViewText().empty());
    EXPECT_EQ(m_pView->textCursor().position(), 0);
    // Emptying is not an edit: undo must not bring the old report back, and the document must not
    // count as changed.
    EXPECT_FALSE(m_pView->document()->isUndoAvailable());
    EXPECT_FALSE(m_pView->document()->isModified());
    EXPECT_EQ(FormatFace(m_pView->currentCharFormat()), "Courier New");
    EXPECT_TRUE(m_pView->HasOnlyDefaultTextFormat());

    m_pView->DeleteContents(false);
    EXPECT_EQ(FormatFace(m_pView->currentCharFormat()), "Times New Roman");
    EXPECT_FALSE(m_pView->HasOnlyDefaultTextFormat());
}

// The document has no text here but still holds undo steps, a centred paragraph and bold typing.
// Returning early because the text is empty would leave all of these behind.
TEST_F(ReportViewTest, EmptyingAnEmptiedTextLeavesNoEditsOrFormats) {
    m_pView->DeleteContents(true);
    QTextCursor cursor(m_pView->document());
    cursor.insertText(QStringLiteral("typed"));
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centred);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // Without a selection this sets the format for text typed next, and the view takes it over
    // when it is given the cursor.
    cursor.mergeCharFormat(bold);
    m_pView->setTextCursor(cursor);
    // These two conditions make the test meaningful: without an empty text and a filled undo
    // stack, the checks below would pass whatever DeleteContents did.
    ASSERT_TRUE(m_pView->document()->isEmpty());
    ASSERT_TRUE(m_pView->document()->isUndoAvailable());

    m_pView->DeleteContents(true);
    EXPECT_FALSE(m_pView->document()->isUndoAvailable());
    EXPECT_FALSE(m_pView->document()->isModified());
    // Qt reports AlignLeft for a paragraph that has no alignment set, so this holds for a fresh
    // format too.
    EXPECT_EQ(m_pView->document()->firstBlock().blockFormat().alignment(), Qt::AlignLeft);
    EXPECT_NE(m_pView->currentCharFormat().fontWeight(), QFont::Bold);
    EXPECT_TRUE(m_pView->HasOnlyDefaultTextFormat());
}

TEST_F(ReportViewTest, ReportsCarryMoreThanTheTextDefault) {
    // The counterpart of the emptying tests: a built report has formatting that a plain text file
    // would lose.
    EXPECT_FALSE(m_pView->HasOnlyDefaultTextFormat());
}

TEST_F(ReportViewTest, ReportAfterReportKeepsOneDocumentWithTheViewsSettings) {
    for (const char* name : {"Albite", "Calcite", "Quartz"}) {
        m_pDoc->ShowMineralReport(Entry(name));
    }
    // Quartz is on screen and Calcite was shown just before it, so Calcite is the last report.
    m_pDoc->ShowLastReport();
    EXPECT_TRUE(ViewStartsWith("Calcite"));
    // Replaced documents go once the event loop runs, after the new report is on screen.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A replaced document that was never deleted would still be a child of the view and be counted
    // here.
    EXPECT_EQ(m_pView->findChildren<QTextDocument*>().size(), 1);
    // The margin belongs to the document, not to the view, and Qt gives a new document a nonzero
    // one. Zero therefore shows that the replacement got the view's settings.
    EXPECT_EQ(m_pView->document()->documentMargin(), 0);
    EXPECT_TRUE(m_pView->isReadOnly());
    EXPECT_FALSE(m_pView->document()->isModified());
    EXPECT_FALSE(m_pView->document()->isUndoAvailable());

    // Emptying after a report works on the document now shown.
    m_pView->DeleteContents(true);
    EXPECT_TRUE(ViewText().empty());
    EXPECT_TRUE(m_pView->HasOnlyDefaultTextFormat());
}

TEST_F(ReportViewTest, TextKeepsItsInsetWhenResized) {
    for (const QSize size : {QSize(500, 300), QSize(820, 640)}) {
        m_pWindow->resize(size);
        // The resize has to be delivered and laid out before the viewport's new place is read.
        QApplication::processEvents();
        // Both rectangles are in the view's coordinates, so their difference is the inset itself:
        // 15 pixels on the left and 5 at the top.
        const QPoint offset =
            m_pView->viewport()->geometry().topLeft() - m_pView->contentsRect().topLeft();
        EXPECT_EQ(offset, QPoint(15, 5));
        // There is no inset on the right: the viewport reaches the edge of the contents, or the
        // scroll bar while one is visible.
        EXPECT_EQ(m_pView->viewport()->geometry().right(),
                  m_pView->contentsRect().right() - (m_pView->verticalScrollBar()->isVisible()
                                                         ? m_pView->verticalScrollBar()->width()
                                                         : 0));
    }
}

TEST_F(ReportViewTest, ClickInTheSelectionBarSelectsTheLine) {
    const QPoint title = PointOf("Quartz");
    // The bar is the 15 pixel inset, so 5 pixels in is well inside it. It lies outside the
    // viewport, so the click goes to the view and the height is converted: a title at y = 10 in a
    // viewport that starts at 5 is clicked at 15.
    const QPoint inBar(m_pView->contentsRect().left() + 5, title.y() + m_pView->viewport()->y());
    QTest::mouseClick(m_pView, Qt::LeftButton, {}, inBar);
    // The selection includes the end of the paragraph, which Qt gives as a paragraph separator and
    // not as a newline.
    EXPECT_EQ(m_pView->textCursor().selectedText(), QString("Quartz") + QChar::ParagraphSeparator);
}

TEST_F(ReportViewTest, SeveralChangesWithinASecondGiveOneUpdate) {
    QSignalSpy updates(m_pView, &COrvane32View::itemsUpdateDue);
    // The report from SetUp has an update of its own on the way. It is waited for and cleared, so
    // that it does not count with those below.
    ASSERT_TRUE(updates.wait(3000)); // the report's own load
    updates.clear();
    m_pDoc->ShowMineralReport(Entry("Albite"));
    m_pDoc->ShowMineralReport(Entry("Calcite"));
    // The changes leave the update waiting instead of sending it at once, which lets the second
    // report share it.
    EXPECT_TRUE(m_pView->IsUpdatePending());
    EXPECT_TRUE(updates.wait(3000));
    // More than a second passes after the update, so a separate one for the second report would
    // have arrived by now.
    QTest::qWait(1200);
    EXPECT_EQ(updates.count(), 1);
    EXPECT_FALSE(m_pView->IsUpdatePending());
}

TEST_F(ReportViewTest, FindSelectsMatchesAndSaysWhenItIsDone) {
    int beeps = 0;
    m_pView->SetBeeper([&] { ++beeps; });
    EXPECT_TRUE(m_pView->FindText("Albite", {}));
    EXPECT_EQ(m_pView->textCursor().selectedText(), "Albite");
    // No match is left other than the one already selected. The search returns false and tells the
    // user it is over instead of finding the same word again and again.
    EXPECT_FALSE(m_pView->FindText("Albite", {}));
    EXPECT_EQ(beeps, 2);
    ASSERT_EQ(m_messages.m_shown.size(), 1u);
    EXPECT_EQ(m_messages.m_shown[0].m_strText, "Orvane32 has finished searching the document.");
    EXPECT_EQ(m_messages.m_shown[0].m_nIcon, MessageIcon::Information);

    // A search started below a match wraps round once to find it.
    QTextCursor below(m_pView->document());
    below.movePosition(QTextCursor::End);
    m_pView->setTextCursor(below);
    // Without flags the case is ignored, so "hardness" finds "Hardness" in the text.
    EXPECT_TRUE(m_pView->FindText("hardness", {}));
    EXPECT_EQ(m_pView->textCursor().selectedText(), "Hardness");
    // The text has the word with a capital, so this fails with the second message. The repeat
    // below runs the same search again and brings the third.
    EXPECT_FALSE(m_pView->FindText("hardness", QTextDocument::FindCaseSensitively));
    m_pView->OnEditRepeat();
    EXPECT_EQ(m_messages.m_shown.size(), 3u);
}

TEST_F(ReportViewTest, FindDialogStartsFromTheSelectionAndFindsTheNextMatch) {
    const QString text = m_pView->document()->toPlainText();
    const int first = static_cast<int>(text.indexOf("Quartz"));
    QTextCursor title(m_pView->document());
    title.setPosition(first);
    title.setPosition(first + 6, QTextCursor::KeepAnchor);
    m_pView->setTextCursor(title);
    // The call returns while the dialog stays open, so the test can look it up by object name
    // among the view's children and work with it.
    m_pView->OnEditFind();
    auto* dialog = m_pView->findChild<QDialog*>("FindTextDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    auto* edit = dialog->findChild<QLineEdit*>("findWhat");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "Quartz");
    auto* next = dialog->findChild<QPushButton*>("findNext");
    ASSERT_NE(next, nullptr);
    QTest::mouseClick(next, Qt::LeftButton);
    // The search goes on from the selected title, so the first match is the second "Quartz" and
    // not the one already selected.
    EXPECT_EQ(m_pView->textCursor().selectionStart(), text.indexOf("Quartz", first + 1));
    EXPECT_EQ(m_pView->textCursor().selectedText(), "Quartz");
    // Find Next repeats the search.
    m_pView->OnEditRepeat();
    // The inner search gives the second occurrence and the outer one starts just behind it, so
    // this is the third.
    EXPECT_EQ(m_pView->textCursor().selectionStart(),
              text.indexOf("Quartz", text.indexOf("Quartz", first + 1) + 1));
    dialog->close();
}

TEST_F(ReportViewTest, WrapChangeTellsTheStatusBar) {
    // Showing the report may have sent texts of its own, and the comparison below is for the whole
    // list.
    m_status.m_texts.clear();
    m_pView->SetWordWrap(kWrapToRuler);
    m_pView->WrapChanged();
    // The order matters: the idle text comes last, so the request to wait does not stay up once
    // the wrap is done.
    EXPECT_EQ(m_status.m_texts,
              (std::vector<std::string>{"Formatting... Please Wait.", "For Help, press F1"}));
    EXPECT_EQ(m_pView->lineWrapMode(), QTextEdit::FixedPixelWidth);
    // Without a printer the paper is Letter; the default side margins are 1.25 inches each.
    EXPECT_EQ(m_pView->lineWrapColumnOrWidth(), (12240 - 3600) * m_pView->logicalDpiX() / 1440);
    m_pView->SetWordWrap(kWrapNone);
    m_pView->WrapChanged();
    EXPECT_EQ(m_pView->lineWrapMode(), QTextEdit::NoWrap);
}

// The wait cursor is up while a text is re-wrapped; an empty one re-wraps at once, without it.
TEST_F(ReportViewTest, WrapChangeWaitsOnlyForText) {
    const struct {
        const char* pszRtf;
        bool bWaitCursor;
    } cases[] = {{"{\\rtf1\\ansi Quartz\\par}", true}, {"{\\rtf1\\ansi}", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszRtf);
        m_pView->LoadRtfIntoFreshDocument(c.pszRtf);
        // The load may have left records of its own, and both lists are compared whole.
        m_status.m_texts.clear();
        m_status.m_waitCursorShown.clear();
        // Switching to the other mode makes each case a real change, whatever mode the case before
        // it left.
        m_pView->SetWordWrap(m_pView->GetWordWrap() == kWrapNone ? kWrapToWindow : kWrapNone);
        m_pView->WrapChanged();
        // Both texts are expected with or without content; only the wait cursor differs.
        EXPECT_EQ(m_status.m_texts,
                  (std::vector<std::string>{"Formatting... Please Wait.", "For Help, press F1"}));
        EXPECT_EQ(m_status.m_waitCursorShown, std::vector<bool>{c.bWaitCursor});
        // Override cursors are stacked for the whole application, so one left behind would stay
        // over every window.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

// A text read into the view is laid out for the view's wrap mode: centred lines sit in the
// middle of what is shown, also where lines are not wrapped.
TEST_F(ReportViewTest, ReadTextIsLaidOutForEachWrapMode) {
    for (const int nWrap : {kWrapToWindow, kWrapNone, kWrapToRuler}) {
        m_pView->SetWordWrap(nWrap);
        m_pView->WrapChanged();
        // The text is read after the mode is set. The test is about the first layout of a new
        // document, not about wrapping one again.
        m_pView->LoadRtfIntoFreshDocument(
            "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\qc\\f0 Centred\\par}");
        const QTextBlock first = m_pView->document()->firstBlock();
        const QRectF line = first.layout()->lineAt(0).naturalTextRect();
        const qreal width = m_pView->document()->documentLayout()->documentSize().width();
        // The centre alone proves little: a document no wider than its text has the line in its
        // middle as well. With a width of 400 the line must start beyond 100 and its centre must
        // lie between 198 and 202.
        EXPECT_GT(line.left(), width / 4) << nWrap;
        EXPECT_NEAR(line.center().x(), width / 2, 2) << nWrap;
    }
}

TEST_F(ReportViewTest, ExitClearsTheModifiedFlagAndClosesTheWindow) {
    // A report on screen is not modified, so the flag is set by hand to make its clearing visible.
    m_pView->document()->setModified(true);
    m_pView->OnAppExit();
    EXPECT_FALSE(m_pView->document()->isModified());
    EXPECT_FALSE(m_pWindow->isVisible());
}

TEST_F(ReportViewTest, CopyOffersRichAndPlainText) {
    m_pView->selectAll();
    m_pView->copy();
    // The clipboard owns this object, so the pointer is good only until the clipboard changes.
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasText());
    EXPECT_TRUE(data->text().startsWith("Quartz"));
    EXPECT_TRUE(data->data("text/rtf").startsWith("{\\rtf"));
}

TEST_F(ReportViewTest, DraggingOutOfAWordSelectsWholeWordsWhenWordSelectionIsOn) {
    EXPECT_TRUE(m_pView->GetAutoWordSelection());
    const QString text = m_pView->document()->toPlainText();
    const int often = static_cast<int>(text.indexOf("often"));
    auto drag = [&] {
        // Both points are taken before the button goes down, since PointOf sets the text cursor
        // and would disturb a drag under way.
        const QPoint from = PointOf("ften"); // inside "often"
        const QPoint to = PointOf("rows");   // inside "grows"
        QTest::mousePress(m_pView->viewport(), Qt::LeftButton, {}, from);
        // The event is built by hand so that it says what a drag says: no button has changed, but
        // the left one is held.
        QMouseEvent move(QEvent::MouseMove, to, m_pView->viewport()->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_pView->viewport(), &move);
        QTest::mouseRelease(m_pView->viewport(), Qt::LeftButton, {}, to);
        return m_pView->textCursor();
    };
    QTextCursor words = drag();
    EXPECT_EQ(words.selectionStart(), often);
    // The drag runs from inside the first word to inside the second, and both ends are widened to
    // whole words.
    EXPECT_EQ(words.selectedText(), "often grows");

    m_pView->SetAutoWordSelection(false);
    QTextCursor chars = drag();
    // "often grows" has 11 letters and spaces. The drag goes from about 2 to about 8, so with word
    // selection off both ends stay inside the words.
    EXPECT_GT(chars.selectionStart(), often);
    EXPECT_LT(chars.selectionEnd(), often + 11);

    m_settings.m_nWordSel = 0;
    // The first view came up with word selection on. This one is built after the setting was
    // changed and has to start with it off.
    COrvane32View second(*m_pDoc);
    EXPECT_FALSE(second.GetAutoWordSelection());
}

TEST_F(ReportViewTest, AlignmentDoesNotCountAgainstThePlainTextDefaultButAPictureDoes) {
    m_pView->DeleteContents(true);
    QTextCursor cursor(m_pView->document());
    cursor.insertText("plain words");
    // Starting from the paragraph's present format leaves the alignment as the only difference.
    QTextBlockFormat centred = cursor.blockFormat();
    centred.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centred);
    EXPECT_TRUE(m_pView->HasOnlyDefaultTextFormat());
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The image format holds only a name, so the picture is registered under that name before it
    // is inserted.
    m_pView->document()->addResource(QTextDocument::ImageResource, QUrl("pic"), picture);
    QTextImageFormat image;
    image.setName("pic");
    cursor.insertImage(image);
    EXPECT_FALSE(m_pView->HasOnlyDefaultTextFormat());
}

} // namespace

namespace {

// Zoom and a dark palette change how the text is shown, never what is saved or copied.
TEST_F(ReportViewTest, ZoomAndADarkPaletteLeaveSavedAndCopiedRtfAsBuilt) {
    // Sizes in RTF are half points: "Heading" and "Body text" are 12 points, "Plain" is 10. The
    // heading is dark red, the body is explicitly black, and the last line uses the automatic
    // colour.
    const std::string rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}"
        "{\\colortbl;\\red0\\green0\\blue0;\\red128\\green0\\blue0;}"
        "\\f0\\fs24\\cf2 Heading\\par\\cf1 Body text\\par\\cf0\\fs20 Plain\\par}";
    m_pDoc->ChangeDocType(kDocTypeRichText, false);
    m_pView->LoadReportIntoView(rtf);
    auto shownAt = [this](const char* word) {
        QTextCursor cursor(m_pView->document());
        // A cursor gives the format of the character before it, so it is placed one past the first
        // letter of the word.
        cursor.setPosition(static_cast<int>(m_pView->toPlainText().indexOf(word)) + 1);
        return cursor.charFormat();
    };
    // The baseline is taken before zoom or palette change, and each case is compared with it.
    const std::string saved = m_pDoc->SaveToBytes();
    const QByteArray copy = CopiedRtf();
    const QPalette light = m_pView->palette();
    QPalette dark = light;
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x24));
    dark.setColor(QPalette::Text, QColor(0xE8, 0xE8, 0xE8));

    struct Case {
        double dZoom;
        bool bDark;
        double dHeadingPoints;
        bool bHeadingLighter;
        QColor crBody;
    };
    // The heading's 12 points become 24 at zoom 2 and 6 at zoom 0.5. On the dark palette, explicit
    // black is shown in the palette's text colour. The last case goes back to the first look, so
    // nothing may be lost on the way.
    const Case cases[] = {
        {2.0, false, 24.0, false, QColor(0, 0, 0)},
        {0.5, true, 6.0, true, QColor(0xE8, 0xE8, 0xE8)},
        {1.0, true, 12.0, true, QColor(0xE8, 0xE8, 0xE8)},
        {1.0, false, 12.0, false, QColor(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dZoom);
        m_pView->setPalette(c.bDark ? dark : light);
        m_pView->SetZoom(c.dZoom);
        EXPECT_DOUBLE_EQ(shownAt("Heading").fontPointSize(), c.dHeadingPoints);
        // The dark red of the heading has a lightness of 64 out of 255. The limit of 100 separates
        // it from the lighter shade it gets on a dark ground.
        EXPECT_EQ(shownAt("Heading").foreground().color().lightness() > 100, c.bHeadingLighter);
        EXPECT_EQ(shownAt("Body").foreground().color(), c.crBody);
        EXPECT_EQ(m_pDoc->SaveToBytes(), saved);
        EXPECT_EQ(CopiedRtf(), copy);
        // Changing the look rewrites the formats in the shown document, yet that must not count as
        // an edit.
        EXPECT_FALSE(m_pDoc->IsModified());
    }
    // A report loaded while zoomed is shown zoomed.
    m_pView->SetZoom(1.5);
    m_pView->LoadReportIntoView(rtf);
    // The 10 points of "Plain" times 1.5.
    EXPECT_DOUBLE_EQ(shownAt("Plain").fontPointSize(), 15.0);
    EXPECT_EQ(m_pDoc->SaveToBytes(), saved);
}

// Text read while zoomed or dark is read in that look at once: the document is the one a
// plain reading would become once the look is applied, saved and copied the same.
TEST_F(ReportViewTest, TextReadInALookIsAsIfTheLookWereAppliedAfter) {
    // The text covers places where a format can be missed: a paragraph end with another size than
    // its words, a line break, a picture, a table cell and one very long run.
    const std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}"
                            "{\\colortbl;\\red0\\green0\\blue0;\\red128\\green0\\blue0;}"
                            "\\f0\\fs24\\cf2 Heading\\fs30\\par\\cf1 Body\\line text "
                            "{\\pict\\wmetafile8\\picw10\\pich10 01}\\par"
                            "\\trowd\\cellx900\\pard\\intbl\\cf2 cell\\cell\\row\\pard\\cf0 " +
                            std::string(3000, 'x') + "\\par}";
    m_pDoc->ChangeDocType(kDocTypeRichText, false);
    auto formats = [this] {
        std::vector<std::pair<QString, QTextCharFormat>> runs;
        const QTextDocument* doc = m_pView->document();
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            // A paragraph's end has a character format of its own that no fragment carries, so it
            // is collected along with the fragments.
            runs.emplace_back(block.text(), block.charFormat());
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                runs.emplace_back(it.fragment().text(), it.fragment().charFormat());
            }
        }
        return runs;
    };
    const QPalette light = m_pView->palette();
    QPalette dark = light;
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x24));
    dark.setColor(QPalette::Text, QColor(0xE8, 0xE8, 0xE8));
    m_pView->LoadReportIntoView(rtf);
    const std::string saved = m_pDoc->SaveToBytes();
    const QByteArray copy = CopiedRtf();

    const struct {
        double dZoom;
        bool bDark;
    } cases[] = {{1.5, false}, {1.0, true}, {0.75, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dZoom);
        // The case before left its own look, so each one starts from a plain reading, applies the
        // look and keeps the formats. The second reading, in that look, has to give the same list.
        m_pView->setPalette(light);
        m_pView->SetZoom(1.0);
        m_pView->LoadReportIntoView(rtf);
        m_pView->setPalette(c.bDark ? dark : light);
        m_pView->SetZoom(c.dZoom);
        const auto after = formats();
        m_pView->LoadReportIntoView(rtf);
        EXPECT_EQ(formats(), after);
        EXPECT_EQ(m_pDoc->SaveToBytes(), saved);
        EXPECT_EQ(CopiedRtf(), copy);
    }
    m_pView->setPalette(light);
    m_pView->SetZoom(1.0);
    // The document on screen was read dark and at 0.75. Back in the plain look, it still has to
    // save the same bytes.
    EXPECT_EQ(m_pDoc->SaveToBytes(), saved);
}

} // namespace
