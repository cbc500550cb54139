/*
 * Exercises the main frame through a fixture that gives each test its own settings, frame and text
 * view. Commands are reached by id through the frame's CommandTable: the tests install handlers
 * and rules, set them off by key or Execute, and read the outcome from the actions, buttons and
 * menus. Window placement is checked through the settings, which the frame reads in ApplyPlacement
 * and writes again as the window changes. Tests that send keys wait until the window is exposed.
 */
#include "frame/CMainFrame.h"
#include "frame/CommandTable.h"
#include "frame/FrameResources.h"
#include "resourceids/ResourceIds.h"

#include "platform/AppSettings.h"

#include "GuiTestApplication.h"

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {
// One row of a menu as the tests compare it. A separator has id 0 and an empty text; a submenu
// such as History also has id 0 but keeps its text.
struct MenuEntry {
    int nId;
    QString strText;
};

std::vector<MenuEntry> Entries(QMenu* pMenu) {
    std::vector<MenuEntry> out;
    for (QAction* pAction : pMenu->actions()) {
        out.push_back({pAction->isSeparator() ? 0 : CommandTable::IdOf(pAction),
                       pAction->isSeparator() ? QString() : pAction->text()});
    }
    return out;
}

// Compares the whole title, including the access-key mark, so "&File" matches and "File" does not.
// The result is null when no title matches, and Entries dereferences what it is given, so callers
// must name a menu that the bar has.
QMenu* TopMenu(CMainFrame& frame, const QString& strTitle) {
    for (QAction* pTop : frame.menuBar()->actions()) {
        if (pTop->text() == strTitle) {
            return pTop->menu();
        }
    }
    return nullptr;
}

class MainFrameTest : public ::testing::Test {
protected:
    MainFrameTest() {
        // Widgets cannot be created before the application object exists, so this comes ahead of
        // the frame and the view.
        EnsureApplication();
        m_pFrame = std::make_unique<CMainFrame>(m_settings);
        m_pView = new QTextEdit;
        m_pFrame->SetClientView(m_pView);
    }

    // Declared before the frame, which is built on these settings. Members are destroyed in
    // reverse order, so the frame goes first and can still use them while it closes.
    AppSettings m_settings;
    std::unique_ptr<CMainFrame> m_pFrame;
    QTextEdit* m_pView;
};
} // namespace

TEST_F(MainFrameTest, MenuBarHasTheProgramsMenusItemsAndIds) {
    const QStringList expectedTitles = {"&File", "&Edit",  "&Report", "&View",
                                        "&Add",  "&Index", "&Help"};
    QStringList titles;
    for (QAction* pTop : m_pFrame->menuBar()->actions()) {
        titles << pTop->text();
    }
    EXPECT_EQ(titles, expectedTitles);

    const std::vector<MenuEntry> report = Entries(TopMenu(*m_pFrame, "&Report"));
    // The part of a text after the tab is the key shown at the right of the item. It is compared
    // as plain text here; what the keys really run is checked in the next test.
    const std::vector<MenuEntry> expected = {
        {32880, "QuickSearch &Mineral\tF2"},
        {32879, "QuickSearch &Locality\tF3"},
        {0, {}},
        {57600, "Mineral &Index\tF4"},
        {32824, "Locality &Browser\tF5"},
        {32843, "Property Se&arch\tF6"},
        {32844, "&Text Articles\tF7"},
        {32882, "&Display Information Page\tF8"},
        {0, {}},
        {32820, "Show &Next Entry\tF10"},
        {32821, "Show &Previous Entry\tF9"},
        {0, {}},
        {32830, "Show Last &Report\tF11"},
        {33001, "&Back\tAlt+Left"},
        {33002, "F&orward\tAlt+Right"},
        {0, "&History"}, // the submenu of the session's reports
        {0, {}},
        {32818, "Show &Highlighted Mineral\tCtrl+M"},
        {32825, "&Show Highlighted Lo&cality\tCtrl+L"},
        {0, {}},
        {32819, "&Edit Mineral Entry"},
    };
    // An assertion rather than an expectation, because the loop below indexes both lists with the
    // same number.
    ASSERT_EQ(report.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(report[i].nId, expected[i].nId) << i;
        EXPECT_EQ(report[i].strText, expected[i].strText) << i;
    }

    const std::vector<MenuEntry> file = Entries(TopMenu(*m_pFrame, "&File"));
    ASSERT_EQ(file.size(), 9u);
    EXPECT_EQ(file[0].nId, 57604);
    EXPECT_EQ(file[0].strText, "Save &As...");
    EXPECT_EQ(file[1].nId, 0);
    EXPECT_EQ(file[2].strText, "&Print...\tCtrl+P");
    EXPECT_EQ(file[4].nId, 32771);
    EXPECT_EQ(file[6].strText, "Sen&d...");
    EXPECT_EQ(file[8].nId, 57665);
    EXPECT_EQ(file[8].strText, "E&xit");

    const std::vector<MenuEntry> help = Entries(TopMenu(*m_pFrame, "&Help"));
    ASSERT_EQ(help.size(), 5u);
    EXPECT_EQ(help[0].nId, 57666);
    EXPECT_EQ(help[0].strText, "&Orvane32 Help Topics");
    EXPECT_EQ(help[4].strText, "&About Orvane32");
}

TEST_F(MainFrameTest, AcceleratorsRunTheirCommandsNotTheMenuLabels) {
    std::vector<int> ran;
    CommandTable& cmds = m_pFrame->Commands();
    // SetHandler stops the program for a command that already has a handler, so this list can hold
    // just ids that the frame leaves free. The id is captured by value, since the loop variable is
    // gone by the time a key is pressed.
    for (int nId : {ID_SHOW_NEXT_ENTRY, ID_SHOW_PREVIOUS_ENTRY, ID_SHOW_LAST_REPORT,
                    ID_QUICKSEARCH_LOCALITY, ID_EDIT_REPEAT, ID_FILE_NEW, ID_QUICKSEARCH_MINERAL}) {
        cmds.SetHandler(nId, [&ran, nId] { ran.push_back(nId); });
    }
    m_pFrame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pFrame.get()));
    // The keys are sent to the text view, so the accelerators have to work while the editor has
    // the focus and could take the key itself.
    m_pView->setFocus();

    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int nExpected; // 0: nothing runs
    };
    // F4 and Ctrl+N lead to the same command, and the item's label mentions F4 alone. F12 is there
    // to show that a key without a command sets nothing off.
    const Case cases[] = {
        {Qt::Key_F9, Qt::NoModifier, ID_SHOW_PREVIOUS_ENTRY},
        {Qt::Key_F10, Qt::NoModifier, ID_SHOW_NEXT_ENTRY},
        {Qt::Key_F11, Qt::NoModifier, ID_SHOW_LAST_REPORT},
        {Qt::Key_F3, Qt::NoModifier, ID_QUICKSEARCH_LOCALITY}, // not Find Next
        {Qt::Key_F4, Qt::NoModifier, ID_FILE_NEW},
        {Qt::Key_N, Qt::ControlModifier, ID_FILE_NEW},
        {Qt::Key_F2, Qt::NoModifier, ID_QUICKSEARCH_MINERAL},
        {Qt::Key_F12, Qt::NoModifier, 0},
    };
    for (const Case& c : cases) {
        ran.clear();
        QTest::keyClick(m_pView, c.key, c.mods);
        if (c.nExpected == 0) {
            EXPECT_TRUE(ran.empty()) << c.key;
        } else {
            // Comparing the whole list shows that the command ran exactly once and that no other
            // of the recorded commands ran with it.
            EXPECT_EQ(ran, std::vector<int>{c.nExpected}) << c.key;
        }
    }
}

TEST_F(MainFrameTest, DisabledCommandDoesNothingFromItsKey) {
    int nRuns = 0;
    bool bAllowed = false;
    CommandTable& cmds = m_pFrame->Commands();
    cmds.SetHandler(ID_SHOW_LAST_REPORT, [&nRuns] { ++nRuns; });
    cmds.SetRule(ID_SHOW_LAST_REPORT, [&bAllowed](CommandState& s) { s.Enable(bAllowed); });
    m_pFrame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pFrame.get()));
    // The action was last refreshed while allowed; the rule is asked again before running.
    bAllowed = true;
    // This leaves the action enabled, and the flag is then cleared without another refresh. The
    // key press therefore meets an action that looks allowed while its rule says no.
    m_pFrame->UpdateCommandUi();
    bAllowed = false;
    QTest::keyClick(m_pView, Qt::Key_F11);
    EXPECT_EQ(nRuns, 0);
    // No refresh is made here either: once the rule allows the command again, the key must work at
    // once, even straight after a refusal.
    bAllowed = true;
    QTest::keyClick(m_pView, Qt::Key_F11);
    EXPECT_EQ(nRuns, 1);
}

TEST_F(MainFrameTest, ToolbarOrderPromptsAndUnhandledButtonsDisabled) {
    QToolBar* pBar = m_pFrame->ToolBar();
    EXPECT_EQ(pBar->windowTitle(), "Orvane32 Tools");
    std::vector<int> ids;
    for (QAction* pAction : pBar->actions()) {
        ids.push_back(pAction->isSeparator() ? 0 : CommandTable::IdOf(pAction));
    }
    const auto expected = ToolbarButtons();
    // The order is compared with the table from ToolbarButtons, where 0 stands for a separator.
    // The first and last ids are also checked as literals, so the test does not rest on that table
    // alone.
    EXPECT_EQ(ids, std::vector<int>(expected.begin(), expected.end()));
    EXPECT_EQ(ids.front(), 32880);
    EXPECT_EQ(ids.back(), 32819);

    // Refreshes every action's state first, so the checks below see the enabled flags as the frame
    // sets them for commands that have no handler.
    m_pFrame->UpdateCommandUi();
    CommandTable& cmds = m_pFrame->Commands();
    for (int nId : {32883, 32884, 32861, 32885, 32871, 32872}) {
        EXPECT_FALSE(cmds.Action(nId)->isEnabled()) << nId;
    }
    // Not implemented yet: disabled rather than doing nothing.
    for (int nId : {57604, 57607, 57609, 32771}) {
        EXPECT_FALSE(cmds.Action(nId)->isEnabled()) << nId;
    }
    // Finds the button that the tool bar made for a command. Tool tips are read from the button,
    // not from the action, because an action without a tip of its own falls back to its text.
    auto button = [&](int nId) { return pBar->widgetForAction(cmds.Action(nId)); };
    EXPECT_EQ(button(32879)->toolTip(), ".QuickSearch Localities");
    // The prompt's access-key mark is not shown in the tip.
    EXPECT_EQ(button(57600)->toolTip(), "Mineral Index");
    EXPECT_EQ(cmds.Action(32879)->statusTip(), "Show data on a locality");
    // The backslash is part of this prompt's text. The whole of it becomes the status tip, and no
    // tool tip is split off.
    EXPECT_EQ(button(32883)->statusTip(), "Not used yet\\Not Active");
    EXPECT_TRUE(button(32883)->toolTip().isEmpty());

    // A rule that rewrites the menu text leaves the tool tip as the prompt gives it.
    cmds.SetHandler(ID_SHOW_LAST_REPORT, [] {});
    cmds.SetRule(ID_SHOW_LAST_REPORT,
                 [](CommandState& s) { s.SetText("Show &Last Report (Quartz)\tF9"); });
    // The rule's new text reaches the action during this refresh, so the two checks that follow
    // would see the old menu text without it.
    m_pFrame->UpdateCommandUi();
    EXPECT_EQ(cmds.Action(ID_SHOW_LAST_REPORT)->text(), "Show &Last Report (Quartz)\tF9");
    EXPECT_EQ(button(ID_SHOW_LAST_REPORT)->toolTip(), "Show Last Report");

    // Buttons whose prompt has no tip part show none at all, not their menu text.
    m_pFrame->show();
    // The tip event is sent by hand, as a real one needs the mouse to rest on the button for a
    // while. It carries the position both within the button and on the screen.
    QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), button(ID_FILE_PRINT)->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(button(ID_FILE_PRINT), &tip);
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(MainFrameTest, TipOfTheDayItemIsInsertedOnceAtTheTopOfHelp) {
    QMenu* pHelp = TopMenu(*m_pFrame, "&Help");
    // Three calls stand for three openings of a menu. Help starts with 5 entries, and one item
    // with its separator makes 7; inserting them on every call would give 11.
    for (int i = 0; i < 3; ++i) {
        m_pFrame->OnInitMenu();
    }
    const std::vector<MenuEntry> help = Entries(pHelp);
    ASSERT_EQ(help.size(), 7u);
    EXPECT_EQ(help[0].nId, ID_TIP_OF_THE_DAY);
    EXPECT_EQ(help[0].strText, "Ti&p of the Day...");
    EXPECT_EQ(help[1].nId, 0);
    EXPECT_EQ(help[2].nId, ID_HELP_INDEX);

    // Opening a menu of the bar runs the same step.
    TopMenu(*m_pFrame, "&File")->popup(QPoint(0, 0));
    // popup() returns at once, unlike exec(), so the menu can be hidden again in the next
    // statement.
    TopMenu(*m_pFrame, "&File")->hide();
    EXPECT_EQ(Entries(pHelp).size(), 7u);
}

TEST_F(MainFrameTest, DroppedFilesOpenOnlyTheFirst) {
    QStringList opened;
    m_pFrame->SetOpenDocument([&opened](const QString& s) { opened << s; });
    m_pFrame->OpenDroppedFiles({"/data/one.rtf", "/data/two.rtf", "/data/three.txt"});
    EXPECT_EQ(opened, QStringList{"/data/one.rtf"});
    // With an empty list the callback is not called, so the count stays at 1.
    m_pFrame->OpenDroppedFiles({});
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(MainFrameTest, SavedRectangleIsUsedOnlyWhenBothCornersAreInsideTheScreen) {
    const QSize screen(1280, 800);
    struct Case {
        Rect32 rc;
        bool bUsed;
    };
    // Both corners must lie within 0 to 1279 across and 0 to 799 down, so {0, 0, 1279, 799} is the
    // largest rectangle accepted on this screen. The rows with the extreme values have a width of
    // 4294967295 or its negative, which does not fit in an int, so the check has to cope with them
    // without relying on 32-bit differences.
    const Case cases[] = {
        {{10, 20, 810, 620}, true},
        {{0, 0, 1279, 799}, true},
        {{0, 0, 1280, 600}, false}, // right edge counts as outside
        {{0, 0, 600, 800}, false},
        {{-1, 0, 600, 600}, false},
        {{100, 100, 100, 500}, false}, // no width
        {{1000, 100, 1900, 700}, false},
        {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, false},
        {{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN}, false},
    };
    for (const Case& c : cases) {
        QRect out;
        EXPECT_EQ(CMainFrame::PlacementFromFrameRect(c.rc, screen, out), c.bUsed)
            << c.rc.left << "," << c.rc.top << "," << c.rc.right << "," << c.rc.bottom;
        // The output is compared for accepted rectangles alone. For the first row, 810 - 10 and
        // 620 - 20 give a size of 800 by 600.
        if (c.bUsed) {
            EXPECT_EQ(out, QRect(c.rc.left, c.rc.top, static_cast<int>(c.rc.Width()),
                                 static_cast<int>(c.rc.Height())));
        }
    }
}

TEST_F(MainFrameTest, PlacementFollowsSizeAndMoveAndMinimizingKeepsFrameRect) {
    // The settings are changed after the frame was built, which works because ApplyPlacement reads
    // them when it is called.
    m_settings.m_rcFrame = {40, 30, 840, 630};
    m_pFrame->ApplyPlacement(QSize(1280, 800));
    m_pFrame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pFrame.get()));
    EXPECT_EQ(m_pFrame->geometry(), QRect(40, 30, 800, 600));

    m_pFrame->setGeometry(60, 50, 700, 500);
    // The frame learns of its new place through move and resize events, so these are delivered
    // before the settings are read.
    QApplication::processEvents();
    // The right and bottom edges are stored one past the last pixel: 60 + 700 = 760 and 50 + 500 =
    // 550. QRect::right() would give 759.
    EXPECT_EQ(m_settings.m_rcFrame, (Rect32{60, 50, 760, 550}));
    EXPECT_EQ(m_settings.m_bMaximized, 0);

    m_pFrame->showMaximized();
    QApplication::processEvents();
    EXPECT_EQ(m_settings.m_bMaximized, 1);
    // Maximizing sets the flag but must keep the last normal rectangle, so that the window has a
    // size to go back to.
    EXPECT_EQ(m_settings.m_rcFrame, (Rect32{60, 50, 760, 550}));

    // The window is made normal first, which clears the flag, and is then minimized. Neither the
    // flag nor the rectangle may pick up anything from the minimized state.
    m_pFrame->showNormal();
    QApplication::processEvents();
    m_pFrame->showMinimized();
    QApplication::processEvents();
    EXPECT_EQ(m_settings.m_bMaximized, 0);
    EXPECT_EQ(m_settings.m_rcFrame, (Rect32{60, 50, 760, 550}));
}

TEST_F(MainFrameTest, TitleStatusBarAndClosingWithoutAsking) {
    m_pFrame->SetDocumentTitle("Quartz");
    EXPECT_EQ(m_pFrame->windowTitle(), "Quartz - Orvane32");

    EXPECT_EQ(m_pFrame->CapsIndicator()->property("indicatorText").toString(), "CAP");
    EXPECT_EQ(m_pFrame->NumIndicator()->property("indicatorText").toString(), "NUM");
    // The percent sign must come through unchanged, so the message is treated as plain text and
    // not as a format. The check relies on the message label being the first QLabel found in the
    // status bar.
    m_pFrame->ShowMessageText("50% complete");
    EXPECT_TRUE(m_pFrame->statusBar()->findChildren<QLabel*>().front()->text() == "50% complete");
    m_pFrame->ShowIdleText();
    EXPECT_EQ(m_pFrame->statusBar()->findChildren<QLabel*>().front()->text(), "For Help, press F1");

    m_pView->setPlainText("report text");
    // A modified document is the case where a program would usually ask. A question here would
    // block in its own loop; instead close() must succeed and leave the document marked as
    // unmodified.
    m_pView->document()->setModified(true);
    m_pFrame->show();
    EXPECT_TRUE(m_pFrame->close());
    EXPECT_FALSE(m_pView->document()->isModified());
}

TEST_F(MainFrameTest, ViewMenuTogglesTheBars) {
    m_pFrame->show();
    CommandTable& cmds = m_pFrame->Commands();
    m_pFrame->UpdateCommandUi();
    EXPECT_TRUE(cmds.Action(ID_VIEW_TOOLBAR)->isChecked());
    EXPECT_TRUE(cmds.Execute(ID_VIEW_TOOLBAR));
    EXPECT_FALSE(m_pFrame->ToolBar()->isVisible());
    // No refresh is called after Execute, so running the command must itself bring the check mark
    // up to date.
    EXPECT_FALSE(cmds.Action(ID_VIEW_TOOLBAR)->isChecked());
    EXPECT_TRUE(cmds.Execute(ID_VIEW_STATUS_BAR));
    EXPECT_FALSE(m_pFrame->statusBar()->isVisible());
}

TEST_F(MainFrameTest, ActivationComesBackAfterACommandsWindowCloses) {
    m_pFrame->show();
    m_pFrame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_pFrame.get()));
    // A command shows a window of its own that takes the activation and goes again; with no
    // window manager nothing hands the activation back.
    m_pFrame->Commands().SetHandler(ID_SHOW_LAST_REPORT, [] {
        // The pointer deletes the window when the handler ends, so the activation is already gone
        // by the time Execute returns and the frame has to take it back itself.
        auto pOther = std::make_unique<QWidget>();
        pOther->show();
        pOther->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(pOther.get()));
    });
    EXPECT_TRUE(m_pFrame->Commands().Execute(ID_SHOW_LAST_REPORT));
    // Activation arrives as an event, so the test waits for it before asking which window is
    // active.
    EXPECT_TRUE(QTest::qWaitForWindowActive(m_pFrame.get()));
    EXPECT_EQ(QApplication::activeWindow(), m_pFrame.get());
}

// Each command has one home: a second handler for an id is a wiring fault, caught at once.
TEST_F(MainFrameTest, ASecondHandlerForOneCommandStopsTheProgram) {
    // With this setting the death test starts the test program anew instead of just forking it,
    // which matters because a fork carries over none of the other threads a GUI program may have.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CommandTable& cmds = m_pFrame->Commands();
    cmds.SetHandler(ID_SHOW_LAST_REPORT, [] {});
    EXPECT_DEATH(cmds.SetHandler(ID_SHOW_LAST_REPORT, [] {}), "already has a handler");
    // The test gives this command no handler of its own, so the failure shows that the frame has
    // already set one.
    EXPECT_DEATH(cmds.SetHandler(ID_APP_ABOUT, [] {}), "already has a handler");
}
