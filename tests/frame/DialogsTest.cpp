/*
 * Drives the input, suggestion and about dialogs, the type-ahead list and the help window, and
 * checks their texts and results. Since exec() blocks, the user's actions are queued with
 * WhileModal beforehand and run inside the dialog's loop, where they must also close it or the
 * test never ends. The type-ahead test takes its names from SmallIndex, an index built from bytes
 * in memory.
 */
#include "docview/HelpTopics.h"
#include "frame/CAboutDlg.h"
#include "frame/CDidYouMeanDlg.h"
#include "frame/CHelpWindow.h"
#include "frame/CInputDlg.h"
#include "frame/CMainFrame.h"
#include "frame/CommandTable.h"
#include "frame/DialogUnits.h"
#include "frame/TypeAheadList.h"
#include "resourceids/ResourceIds.h"

#include "database/IndexRecord.h"
#include "database/MineralIndex.h"
#include "database/NameSuggestions.h"
#include "platform/AppSettings.h"

#include "GuiTestApplication.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {
// Runs `step` once the dialog's own loop is running.
void WhileModal(std::function<void()> step) {
    // A zero timer fires when an event loop next runs, so this must be called before exec(). The
    // steps capture locals by reference, which is sound because exec() returns before those locals
    // go out of scope.
    QTimer::singleShot(0, std::move(step));
}
} // namespace

TEST(CInputDlgTest, CaptionIsThePromptAndTypingStopsAtTheEdge) {
    EnsureApplication();
    CInputDlg dlg;
    dlg.m_strTitle = "Enter a Mineral name:";
    WhileModal([&dlg] {
        EXPECT_EQ(dlg.windowTitle(), "Enter a Mineral name:");
        QTest::keyClicks(dlg.Edit(), "quartz");
        QTest::keyClick(dlg.Edit(), Qt::Key_Return);
    });
    ASSERT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_EQ(dlg.m_strText, "quartz");

    // The box does not scroll: a long text stops where the box ends.
    CInputDlg wide;
    WhileModal([&wide] {
        // 300 wide letters are far more than the box holds, so some must be refused; what remains
        // has to fit the width inside the edit's frame.
        QTest::keyClicks(wide.Edit(), QString(300, QLatin1Char('W')));
        const int nRoom = wide.Edit()->contentsRect().width();
        EXPECT_LT(wide.Edit()->text().size(), 300);
        EXPECT_LE(wide.Edit()->fontMetrics().horizontalAdvance(wide.Edit()->text()), nRoom);
        QTest::keyClick(wide.Edit(), Qt::Key_Escape);
    });
    EXPECT_EQ(wide.exec(), QDialog::Rejected);
    // The edit still held text when Esc was pressed, yet a cancelled dialog must not hand it out.
    EXPECT_TRUE(wide.m_strText.isEmpty());
}

// An index held in memory: an accepted species, a synonym and a variety.
struct SmallIndex {
    // Writes the records one after another into a single byte string and loads the index from it.
    // The names are built from the loaded index, so that step comes last.
    SmallIndex() {
        std::string bytes;
        const struct {
            const char* m_pszName;
            bool m_bAccepted;
            bool m_bSynonym;
            const char* m_pszRef;
        } records[] = {{"Beryl", true, false, "b.dat"},
                       {"Emerald", false, true, "Beryl"},
                       {"Quartz", true, false, "q.dat"},
                       {"Rose Quartz", false, false, "q.dat"}};
        // The two flags tell the kinds apart: Rose Quartz has neither and is listed as a variety.
        // The reference of the synonym Emerald is the name Beryl, where the other records give a
        // data file.
        for (const auto& r : records) {
            IndexRecord record;
            record.m_strName = r.m_pszName;
            record.m_bAccepted = r.m_bAccepted;
            record.m_bSynonym = r.m_bSynonym;
            record.m_strRef = r.m_pszRef;
            record.AppendTo(bytes);
        }
        m_index.LoadFromBytes(bytes, nullptr);
        m_names.Build(m_index);
    }
    MineralIndex m_index;
    NameSuggestions m_names;
};

// The drop-down offers names as the user types; Down and Enter take one, Enter alone keeps
// what was typed.
TEST(TypeAheadTest, OffersMarkedNamesAndEnterWithoutAChoiceKeepsTheText) {
    EnsureApplication();
    SmallIndex small;
    struct Case {
        const char* m_pszTyped;
        bool m_bChoose;
        QStringList m_lstRows;
        QString m_strResult;
    };
    // A match need not start the name: "er" finds both Beryl and Emerald, and "qu" finds the
    // second word of Rose Quartz. The marks in brackets belong to the row, not to the result.
    const Case cases[] = {
        {"qu", true, {"Quartz", "Rose Quartz  (variety)"}, "Quartz"},
        {"er", true, {"Beryl", "Emerald  (synonym of Beryl)"}, "Beryl"},
        {"quar", false, {"Quartz", "Rose Quartz  (variety)"}, "quar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_pszTyped);
        CInputDlg dlg;
        auto* pTypeAhead = new TypeAheadList(*dlg.Edit(), small.m_names);
        WhileModal([&] {
            QTest::keyClicks(dlg.Edit(), c.m_pszTyped);
            EXPECT_EQ(pTypeAhead->ShownRows(), c.m_lstRows);
            QAbstractItemView* pPopup = pTypeAhead->Completer()->popup();
            EXPECT_TRUE(pPopup->isVisible());
            // The keys go where the user's go while the list is open: to the list.
            if (c.m_bChoose) {
                // Nothing is selected when the list opens, so one Down lands on the first row,
                // which is why the expected result is the first name.
                QTest::keyClick(pPopup, Qt::Key_Down);
            }
            // Without a choice this one Return must also accept the dialog, because no other key
            // follows and exec() would not come back.
            QTest::keyClick(pPopup, Qt::Key_Return);
            // A chosen name is put in the edit; Enter again confirms it.
            if (c.m_bChoose) {
                EXPECT_TRUE(dlg.isVisible());
                QTest::keyClick(dlg.Edit(), Qt::Key_Return);
            }
        });
        ASSERT_EQ(dlg.exec(), QDialog::Accepted);
        EXPECT_EQ(dlg.m_strText, c.m_strResult);
    }
}

// After a miss: the heading and the closest names; Enter or a click takes one, Esc none.
TEST(DidYouMeanTest, EnterOrAClickTakesANameAndEscNone) {
    EnsureApplication();
    const QStringList names = {"Quartz", "Quartzine"};
    EXPECT_EQ(CDidYouMeanDlg::Heading("quarz"), "No mineral named 'quarz'. Did you mean:");
    const struct {
        Qt::Key m_key;
        int m_nRow;
        QString m_strChosen;
    } cases[] = {
        {Qt::Key_Return, 0, "Quartz"}, {Qt::Key_Return, 1, "Quartzine"}, {Qt::Key_Escape, 0, ""}};
    for (const auto& c : cases) {
        CDidYouMeanDlg dlg("quarz", names);
        WhileModal([&] {
            dlg.List()->setCurrentRow(c.m_nRow);
            QTest::keyClick(dlg.List(), c.m_key);
        });
        dlg.exec();
        // Esc gives an empty name even though row 0 was the current one, so being current does not
        // count as being chosen.
        EXPECT_EQ(dlg.Chosen(), c.m_strChosen) << c.m_nRow;
    }
    CDidYouMeanDlg clicked("quarz", names);
    WhileModal([&] {
        // Item rectangles are in the viewport's coordinates, so the click is sent to the viewport
        // and not to the list itself. A single click is enough to accept.
        QListWidget* pList = clicked.List();
        QTest::mouseClick(pList->viewport(), Qt::LeftButton, {},
                          pList->visualItemRect(pList->item(1)).center());
    });
    EXPECT_EQ(clicked.exec(), QDialog::Accepted);
    EXPECT_EQ(clicked.Chosen(), "Quartzine");
}

TEST(CInputDlgTest, MoreThan512CharactersGetTheStandardMessage) {
    EnsureApplication();
    CInputDlg dlg;
    // One character over the limit. It is set through the member because typing would stop at the
    // edge of the box long before 513.
    dlg.m_strText = QString(513, QLatin1Char('a'));
    QString strShown;
    WhileModal([&dlg, &strShown] {
        // The message box comes up inside accept(); read and close it from its own loop.
        QTimer::singleShot(0, [&strShown] {
            // The box is not reachable from here by name, so it is looked up as the active modal
            // widget. Were it something else, strShown would stay empty and the last check would
            // fail.
            if (auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                strShown = pBox->text();
                pBox->accept();
            }
        });
        // This call returns after the inner step has closed the message box. The input dialog must
        // still be open then, so the user can shorten the text, and reject() ends the outer loop.
        dlg.accept();
        EXPECT_TRUE(dlg.isVisible());
        dlg.reject();
    });
    EXPECT_EQ(dlg.exec(), QDialog::Rejected);
    EXPECT_EQ(strShown, "Please enter no more than 512 characters.");
}

TEST(DialogUnitsTest, ConvertThroughTheFontsAverageCharacterSize) {
    EnsureApplication();
    const DialogUnits du(DialogUnits::SansSerif8());
    EXPECT_GT(du.BaseWidth(), 0);
    // By definition 4 horizontal units are one average character width and 8 vertical units one
    // character height, so these two conversions must give the base sizes exactly.
    EXPECT_EQ(du.X(4), du.BaseWidth());
    EXPECT_EQ(du.Y(8), du.BaseHeight());
    EXPECT_EQ(du.Size(252, 21), QSize(du.X(252), du.Y(21)));
}

TEST(HelpTest, HelpCommandsOpenTheBookAtItsContents) {
    EnsureApplication();
    // The settings are declared before the frame that is built on them, so they are destroyed
    // after it.
    AppSettings settings;
    CMainFrame frame(settings);
    for (int nId : {ID_HELP_INDEX, ID_HELP, ID_DEFAULT_HELP}) {
        EXPECT_TRUE(frame.Commands().Execute(nId)) << nId;
    }
    // The commands return no window, so the visible help window is searched for among the
    // application's top-level widgets.
    CHelpWindow* pHelp = nullptr;
    for (QWidget* pTop : QApplication::topLevelWidgets()) {
        if (auto* p = qobject_cast<CHelpWindow*>(pTop); p != nullptr && p->isVisible()) {
            pHelp = p;
        }
    }
    ASSERT_NE(pHelp, nullptr);
    EXPECT_EQ(pHelp->Browser()->source().toString(), "qrc:/help/index.html");
    EXPECT_TRUE(pHelp->Browser()->toPlainText().contains("Orvane32 Help Topics"));
    pHelp->ShowPage("keys.html");
    EXPECT_TRUE(pHelp->Browser()->toPlainText().contains("QuickSearch Mineral"));
}

TEST(AboutTest, ShowsPictureNameAndNotice) {
    EnsureApplication();
    CAboutDlg dlg;
    bool bPicture = false;
    QStringList texts;
    // A label without a picture returns a null pixmap, so one label with a picture is enough. The
    // texts are joined because the name may stand in any label.
    for (QLabel* pLabel : dlg.findChildren<QLabel*>()) {
        bPicture = bPicture || !pLabel->pixmap().isNull();
        texts << pLabel->text();
    }
    EXPECT_TRUE(bPicture);
    EXPECT_TRUE(texts.join('\n').contains("Orvane32"));
    EXPECT_EQ(dlg.windowTitle(), "About Orvane32");
}

// Every help context a dialog names has its pop-up topic in the help book.
TEST(HelpBook, TheDialogsHelpContextsHaveTheirTopics) {
    for (uint32_t nContext : {1017u, 1009u, 1008u, 1026u}) {
        EXPECT_TRUE(HelpTopicText(nContext).contains("<p><b>")) << nContext;
    }
    // An unknown context gives an empty text rather than some default topic.
    EXPECT_TRUE(HelpTopicText(1u).isEmpty());
}
