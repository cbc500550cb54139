// The main window's resources as the user meets them: every menu item, every key and every
// prompt, written out here independently of the tables the frame is built from.
#include "frame/CMainFrame.h"
#include "frame/CommandTable.h"
#include "resourceids/ResourceIds.h"

#include "platform/AppSettings.h"

#include "GuiTestApplication.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QWhatsThis>

#include <gtest/gtest.h>

#include <set>

namespace {
// A zero nId has two uses, told apart by pszText: with a null text the entry is a separator, with
// a text it is an entry that carries no command id, such as "&History".
struct Item {
    int nId; // 0: separator
    // Compared in full, with the access-key ampersand and the key name after the tab.
    const char* pszText;
};

// The order of items is part of what is checked: entry i must be action i of the menu, separators
// counted.
struct Menu {
    const char* pszTitle;
    std::vector<Item> items;
};

// The ids are plain numbers rather than the constants from ResourceIds.h, so a constant that
// changes its value shows up as a failure. One id may stand in more than one menu, as 32882 does
// under Report and Help. An item added to the frame needs its row here at the same position, or
// the size check of that menu fails.
const Menu kMenus[] = {
    {"&File",
     {{57604, "Save &As..."},
      {0, nullptr},
      {57607, "&Print...\tCtrl+P"},
      {57609, "Print Pre&view"},
      {32771, "Page Set&up..."},
      {0, nullptr},
      {57612, "Sen&d..."},
      {0, nullptr},
      {57665, "E&xit"}}},
    {"&Edit",
     {{57634, "&Copy\tCtrl+C"},
      {57642, "Select A&ll\tCtrl+A"},
      {0, nullptr},
      {57636, "&Find...\tCtrl+F"},
      {57640, "Find &Next"}}},
    {"&Report",
     {{32880, "QuickSearch &Mineral\tF2"},
      {32879, "QuickSearch &Locality\tF3"},
      {0, nullptr},
      {57600, "Mineral &Index\tF4"},
      {32824, "Locality &Browser\tF5"},
      {32843, "Property Se&arch\tF6"},
      {32844, "&Text Articles\tF7"},
      {32882, "&Display Information Page\tF8"},
      {0, nullptr},
      {32820, "Show &Next Entry\tF10"},
      {32821, "Show &Previous Entry\tF9"},
      {0, nullptr},
      {32830, "Show Last &Report\tF11"},
      {33001, "&Back\tAlt+Left"},
      {33002, "F&orward\tAlt+Right"},
      {0, "&History"},
      {0, nullptr},
      {32818, "Show &Highlighted Mineral\tCtrl+M"},
      {32825, "&Show Highlighted Lo&cality\tCtrl+L"},
      {0, nullptr},
      {32819, "&Edit Mineral Entry"}}},
    {"&View",
     {{59392, "&Toolbar"},
      {59393, "&Status Bar"},
      {0, nullptr},
      {33003, "Zoom &In\tCtrl++"},
      {33004, "Zoom &Out\tCtrl+-"},
      {33005, "&Normal Size\tCtrl+0"}}},
    {"&Add",
     {{32875, "Add &New Mineral to Database"},
      {32828, "Add &Minerals at a Locality"},
      {32877, "Add &Localities for a Mineral"}}},
    {"&Index",
     {{32823, "&Export Orvane for DOS index"},
      {32822, "&Import Orvane for DOS index"},
      {0, nullptr},
      {32831, "&Rebuild Main Index"},
      {32826, "Rebuild &Locality Index"}}},
    {"&Help",
     {{57666, "&Orvane32 Help Topics"},
      {0, nullptr},
      {32882, "&Display Information Page\tF8"},
      {0, nullptr},
      {57664, "&About Orvane32"}}},
};

// The frame's menus before any rule has rewritten a text.
TEST(ResourceTablesTest, EveryMenuItemHasItsIdTextAndPlace) {
    // Qt needs its application object before the first widget is built, so this comes ahead of the
    // frame.
    EnsureApplication();
    AppSettings settings;
    CMainFrame frame(settings);
    const QList<QAction*> tops = frame.menuBar()->actions();
    // Stops the test on a mismatch because the loop indexes tops by the positions of kMenus.
    ASSERT_EQ(tops.size(), static_cast<qsizetype>(std::size(kMenus)));
    for (size_t m = 0; m < std::size(kMenus); ++m) {
        const Menu& menu = kMenus[m];
        SCOPED_TRACE(menu.pszTitle);
        EXPECT_EQ(tops[m]->text().toStdString(), menu.pszTitle);
        // The next line follows this pointer, so a top entry without a menu has to end the test
        // here.
        ASSERT_NE(tops[m]->menu(), nullptr);
        const QList<QAction*> actions = tops[m]->menu()->actions();
        // Separators are actions too and count: "&File" has six commands and three separators, so
        // nine actions are expected. Equal sizes also keep actions[i] within range below.
        ASSERT_EQ(actions.size(), static_cast<qsizetype>(menu.items.size()));
        for (size_t i = 0; i < menu.items.size(); ++i) {
            const Item& item = menu.items[i];
            SCOPED_TRACE(i);
            // Both fields are tested because the id alone does not make a separator. The
            // "&History" entry has id 0 but a text, so it goes on to the checks below, where IdOf
            // must give 0 for it.
            if (item.nId == 0 && item.pszText == nullptr) {
                EXPECT_TRUE(actions[i]->isSeparator());
                continue;
            }
            EXPECT_FALSE(actions[i]->isSeparator());
            EXPECT_EQ(CommandTable::IdOf(actions[i]), item.nId);
            EXPECT_EQ(actions[i]->text().toStdString(), item.pszText);
        }
    }
}

// Each key runs exactly its command, whatever the menu texts say.
TEST(ResourceTablesTest, EveryAcceleratorRunsItsCommand) {
    EnsureApplication();
    AppSettings settings;
    CMainFrame frame(settings);
    // A client that takes the focus but no keys of its own, so the frame's table decides.
    auto* pClient = new QWidget;
    pClient->setFocusPolicy(Qt::StrongFocus);
    frame.SetClientView(pClient);

    // One key combination and the command it must run. Several rows may name the same command.
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int nId; // 0: no command runs
    };
    // Some rows go beyond what the menu texts show: Ctrl+N runs 57600 although its menu item names
    // F4, and Ctrl+Insert copies just as Ctrl+C does. Ctrl with the equals key zooms in like Ctrl
    // with plus, since on many keyboards plus is the shifted form of that key.
    const Key keys[] = {
        {Qt::Key_A, Qt::ControlModifier, 57642},
        {Qt::Key_C, Qt::ControlModifier, 57634},
        {Qt::Key_Insert, Qt::ControlModifier, 57634},
        {Qt::Key_F, Qt::ControlModifier, 57636},
        {Qt::Key_L, Qt::ControlModifier, 32825},
        {Qt::Key_M, Qt::ControlModifier, 32818},
        {Qt::Key_N, Qt::ControlModifier, 57600},
        {Qt::Key_P, Qt::ControlModifier, 57607},
        {Qt::Key_S, Qt::ControlModifier, 57603},
        {Qt::Key_Escape, Qt::NoModifier, 32768},
        {Qt::Key_F1, Qt::NoModifier, 57670},
        {Qt::Key_F1, Qt::ShiftModifier, 57669},
        {Qt::Key_F2, Qt::NoModifier, 32880},
        {Qt::Key_F3, Qt::NoModifier, 32879},
        {Qt::Key_F4, Qt::NoModifier, 57600},
        {Qt::Key_F5, Qt::NoModifier, 32824},
        {Qt::Key_F6, Qt::NoModifier, 32843},
        {Qt::Key_F7, Qt::NoModifier, 32844},
        {Qt::Key_F8, Qt::NoModifier, 32882},
        {Qt::Key_F9, Qt::NoModifier, 32821},
        {Qt::Key_F10, Qt::NoModifier, 32820},
        {Qt::Key_F11, Qt::NoModifier, 32830},
        {Qt::Key_F12, Qt::NoModifier, 0},
        {Qt::Key_Left, Qt::AltModifier, 33001},
        {Qt::Key_Right, Qt::AltModifier, 33002},
        {Qt::Key_Plus, Qt::ControlModifier, 33003},
        {Qt::Key_Equal, Qt::ControlModifier, 33003},
        {Qt::Key_Minus, Qt::ControlModifier, 33004},
        {Qt::Key_0, Qt::ControlModifier, 33005},
    };
    // Collects the ids reported by CommandExecuted. The lambda holds a reference to it, so
    // clearing the vector before a key leaves just what that key ran.
    std::vector<int> ran;
    CommandTable& cmds = frame.Commands();
    QObject::connect(&cmds, &CommandTable::CommandExecuted,
                     [&ran](int nId) { ran.push_back(nId); });
    std::set<int> stood;
    for (const Key& k : keys) {
        // The frame carries out Help itself; every other command gets a stand-in that is on.
        if (k.nId != 0 && k.nId != ID_HELP && k.nId != ID_CONTEXT_HELP &&
            stood.insert(k.nId).second) {
            // The empty handler lets the command run and be reported without its real work.
            cmds.SetHandler(k.nId, [] {});
            // The rule switches the command on whatever the frame's state, so that a command
            // normally off in an empty window can still be tested by its key.
            cmds.SetRule(k.nId, [](CommandState& s) { s.Enable(true); });
        }
    }
    // F3 runs the locality prompt, never Find Next.
    cmds.SetHandler(ID_EDIT_REPEAT, [] {});

    frame.show();
    frame.activateWindow();
    // Shortcuts are matched in the active window, so without activation the expectations below
    // would fail for reasons unrelated to the key table.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    pClient->setFocus();
    for (const Key& k : keys) {
        ran.clear();
        // The key goes to the client, not the frame, so it takes the way of a key typed while the
        // view has the focus.
        QTest::keyClick(pClient, k.key, k.mods);
        // Help's window and the what's-this mode take the keys from the frame; give them back.
        QWhatsThis::leaveWhatsThisMode();
        frame.activateWindow();
        // Waits here because the next round sends its key at once and needs the frame active
        // again.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        // Comparing whole lists catches a wrong command, a missing one and a double run alike:
        // Ctrl+C must leave {57634}, so {57634, 57634} fails, and F12 must leave an empty list.
        const std::vector<int> expected = k.nId == 0 ? std::vector<int>{} : std::vector<int>{k.nId};
        EXPECT_EQ(ran, expected) << QKeySequence(k.key | k.mods).toString().toStdString();
    }
}

// Status-bar text before the line feed, tool tip after it; a backslash is no line feed.
TEST(ResourceTablesTest, EveryPromptSplitsIntoStatusTextAndToolTip) {
    EnsureApplication();
    AppSettings settings;
    CMainFrame frame(settings);
    // pszTip chooses between three checks: null demands that the command has no button, an empty
    // string demands a button but leaves its tip unchecked, and any other text must equal the
    // button's tip.
    struct Prompt {
        int nId;
        const char* pszStatus;
        const char* pszTip; // null: not on the toolbar; "": on it without a tip
    };
    const Prompt prompts[] = {
        {32818, "Show information on the highlighted mineral", "Show Highlighted Mineral"},
        {32819, "Edit the current mineral information", "Edit Mineral Entry"},
        {32820, "Show the next item in the database", "Show Next Entry"},
        {32821, "Show the Previous item in the database", "Show Previous Entry"},
        {32824, "Show information about selected localities", "Locality Browser"},
        {32825, "Shows information on a highlighted locality", "Show Highlighted Locality"},
        {32828, "Add minerals at a known locality", nullptr},
        {32830, "Show the report viewed previously", "Show Last Report"},
        {32843, "Search the database for minerals matching certain properties.",
         "Search by Properties"},
        {32844, "Read a text article from the Orvane document archive", "Text Articles"},
        {32872, "View photos of the current image", "View Image Photos"},
        {32877, "Add new localities for a given mineral", nullptr},
        {32879, "Show data on a locality", ".QuickSearch Localities"},
        {32880, "QuickSearch for a mineral.", "QuickSearch Mineral"},
        {32882, "Display the Information page", "Information Page"},
        {32883, "Not used yet\\Not Active", ""},
        // "Mineral &Index" in the string table: a tip shows no access-key mark.
        {57600, "Creates a new Orvane32 Report", "Mineral Index"},
        {57604, "Exports the active document to disk.", "Save As"},
    };
    CommandTable& cmds = frame.Commands();
    QToolBar* pBar = frame.ToolBar();
    for (const Prompt& p : prompts) {
        SCOPED_TRACE(p.nId);
        EXPECT_EQ(cmds.Action(p.nId)->statusTip().toStdString(), p.pszStatus);
        if (p.pszTip == nullptr) {
            // widgetForAction gives null for an action that is not on the bar, which is the
            // expected result here.
            EXPECT_EQ(pBar->widgetForAction(cmds.Action(p.nId)), nullptr);
            continue;
        }
        QWidget* pButton = pBar->widgetForAction(cmds.Action(p.nId));
        ASSERT_NE(pButton, nullptr);
        // The button has a status tip of its own, so it is checked besides the action's.
        EXPECT_EQ(pButton->statusTip().toStdString(), p.pszStatus);
        // A QAction without a tip of its own answers with one made from its text, so an empty
        // string would be the wrong thing to compare with.
        if (*p.pszTip != '\0') {
            EXPECT_EQ(pButton->toolTip().toStdString(), p.pszTip);
        }
    }
}
} // namespace
