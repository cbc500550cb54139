// The whole window program on a small database: start-up, the report commands and their
// menu texts, the history, and the settings written at exit.
#include "app/COrvane32App.h"
#include "app/CTipOfDayDialog.h"
#include "app/QtSettingsStore.h"

#include "docview/COrvane32Doc.h"
#include "docview/COrvane32View.h"
#include "formats/DocTypes.h"
#include "frame/CMainFrame.h"
#include "frame/CommandTable.h"
#include "frame/FrameResources.h"
#include "frame/ReportCommands.h"
#include "resourceids/ResourceIds.h"
#include "sheet/COrvane32Sheet.h"

#include "FixtureDatabase.h"
#include "GuiTestApplication.h"
#include "ScriptedRunner.h"
#include "TempDir.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {
// Kept as a constant because one test later compares the file's bytes with it to show that saving
// left the article alone.
constexpr const char* kIntroduction = "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0 "
                                      "Welcome. Beryl and Quartz are described here.\\par}";

// Runs the real application object over a temporary database. Start() brings it up and the helpers
// then reach its window, view, document and history through m_pApp, so they may be used only after
// a successful start. Settings live in a folder of their own that outlasts the application object,
// which lets a test end the program, start it again and see what was kept.
class WindowTest : public ::testing::Test {
protected:
    WindowTest() : m_db(m_dir) {
        EnsureApplication();
        // The index holds four entries in the order Albite, Beryl, Emerald, Quartz. Emerald is a
        // synonym of Beryl, and the localities do not count as entries. The tests on next,
        // previous and back rely on this order.
        m_db.AddMineral("Albite",
                        "#Formula:\n\\NaAlSi_3O_8\n#Localities:\n/Amelia, Virginia, USA\n");
        m_db.AddMineral("Beryl", "#Formula:\n\\Be_3Al_2Si_6O_18\n#Localities:\n/Muzo, Colombia\n");
        m_db.AddSynonym("Emerald", "Beryl");
        m_db.AddMineral("Quartz", "#Formula:\n\\SiO_2\n#Localities:\n/Tsumeb, Namibia\n");
        m_db.AddLocality("Tsumeb, Namibia", "Quartz");
        m_db.AddLocality("Muzo, Colombia", "Beryl");
        m_dir.WriteFile("Articles/Introduction.rtf", kIntroduction);
        m_env.m_strSettingsPath = QPath(m_config.Path() / "Varnelhouse/Orvane32.ini");
        m_env.m_strInstanceFolder = QPath(m_config.Path() / "sockets");
        // The tip is modal inside the start-up and would hold InitInstance until someone closed
        // it, so it is off unless a test is ready to answer it.
        m_env.m_bShowTipAtStartup = false;
    }

    // Starts the program in the database folder with these arguments.
    COrvane32App& Start(const QStringList& args = {}) {
        // A restart's folder change goes back first, or it would restore the folder it left.
        m_pCwd.reset();
        m_pCwd = std::make_unique<ScopedCurrentDir>(m_dir.Path());
        // The new object is built before the assignment destroys an old one, so a test that
        // restarts the program ends and resets m_pApp first.
        m_pApp = std::make_unique<COrvane32App>(m_env);
        m_bStarted = m_pApp->InitInstance(args);
        if (m_bStarted) {
            // Takes the place of the modal name prompt: it notes the caption, hands over
            // m_strAnswer and reports that the prompt was confirmed. Set m_strAnswer before
            // sending a key that asks for a name.
            m_pApp->Reports()->SetPrompt([this](const QString& strCaption, QString& strText) {
                m_lstPrompts << strCaption;
                strText = m_strAnswer;
                return true;
            });
            // Keys reach the accelerators of the active window only.
            m_pApp->MainFrame()->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(m_pApp->MainFrame()));
            View().setFocus();
        }
        return *m_pApp;
    }

    // Ends the program while the folders, the settings path and the prompt's members still exist.
    // A test that has already reset m_pApp is passed over; one that only called ExitInstance gets
    // a second call here.
    ~WindowTest() override {
        if (m_pApp) {
            m_pApp->ExitInstance();
            m_pApp.reset();
        }
    }

    CMainFrame& Frame() { return *m_pApp->MainFrame(); }
    COrvane32View& View() { return *m_pApp->Document()->GetView(); }
    QAction* Action(int nId) { return Frame().Commands().Action(nId); }
    // Sends the key to the view, so a command is reached through the window's accelerators. It
    // does not refresh the menu texts: call UpdateCommandUi before checking an action after a key.
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // The wait dialog of the last report took the activation with it.
        if (!Frame().isActiveWindow()) {
            Frame().activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        }
        QTest::keyClick(&View(), key, mods);
    }
    // Goes straight to the document without a prompt. The name must be in the index, as the result
    // of Find is dereferenced unchecked. The refresh afterwards brings the menu texts in line with
    // the new report.
    void ShowMineral(const char* name) {
        m_pApp->Document()->ShowMineralReport(*m_pApp->Index().Find(name));
        Frame().UpdateCommandUi();
    }
    // Selects the characters from nStart up to, but not including, nEnd. The first move sets the
    // anchor and the second keeps it. The commands on the highlighted text depend on the
    // selection, hence the refresh.
    void Select(int nStart, int nEnd) {
        QTextCursor cursor(View().document());
        cursor.setPosition(nStart);
        cursor.setPosition(nEnd, QTextCursor::KeepAnchor);
        View().setTextCursor(cursor);
        Frame().UpdateCommandUi();
    }
    // The title of the history's current report, which the tests use to tell whether a command
    // took effect. An article or text file in the view does not have to match it.
    std::string CurTitle() { return m_pApp->History().GetCurTitle(); }

    TempDir m_dir;
    TempDir m_config;
    FixtureDatabase m_db;
    COrvane32App::Environment m_env;
    // Held by pointer because the folder change must be undone and made again between two runs in
    // one test.
    std::unique_ptr<ScopedCurrentDir> m_pCwd;
    std::unique_ptr<COrvane32App> m_pApp;
    bool m_bStarted = false;
    QString m_strAnswer;
    QStringList m_lstPrompts;
};
} // namespace

TEST_F(WindowTest, StartUpLoadsWithSplashOpensTheIntroductionAndSavesEveryValueAtExit) {
    COrvane32App& app = Start();
    ASSERT_TRUE(m_bStarted);
    EXPECT_TRUE(app.WasSplashShown());
    EXPECT_EQ(app.LastSplashPosition(), 100);
    EXPECT_EQ(app.Index().GetCount(), 4);
    EXPECT_TRUE(QString::fromStdString(app.Document()->GetPathName())
                    .endsWith("/Articles/Introduction.rtf"));
    EXPECT_TRUE(View().isReadOnly());
    EXPECT_TRUE(View().toPlainText().contains("Beryl and Quartz"));
    EXPECT_EQ(Frame().windowTitle(), "Introduction.rtf - Orvane32");
    EXPECT_TRUE(Frame().isVisible());

    // The order matters: closing captures the bar layout of the type on show, and ExitInstance
    // then writes the settings, so the store opened below must come after both. The application
    // object is kept, as its document is still asked for its path.
    Frame().close();
    app.ExitInstance();
    QtSettingsStore store(m_env.m_strSettingsPath);
    EXPECT_FALSE(store.ReadBinary("RTF", "Layout2")->empty());
    for (const char* key :
         {"WordSel", "Units", "Maximized", "NumberOfLocalities", "NumberOfIMAEntries",
          "NumberOfSynonyms", "ShowVars", "ShowSyns", "MinsPerList"}) {
        EXPECT_TRUE(store.ReadInt("Options", key).has_value()) << key;
    }
    // Four 32-bit numbers, little end first: left, top, right and bottom.
    EXPECT_EQ(store.ReadBinary("Options", "FrameRect")->size(), 16u);
    EXPECT_EQ(store.ReadString("Recent File List", "File1"), app.Document()->GetPathName());
    // Per-type blocks: the rich-text article's bar layout was captured as the window closed.
    for (const char* section : {"Text", "RTF", "Word6", "Write", "IP"}) {
        EXPECT_TRUE(store.ReadInt(section, "Wrap").has_value()) << section;
        EXPECT_TRUE(store.ReadBinary(section, "LayoutAux2").has_value()) << section;
    }
    // The wrap setting differs by type even though nothing here changed it: 0 for text, 1 for rich
    // text and 2 for Word.
    EXPECT_EQ(store.ReadInt("Text", "Wrap"), 0);
    EXPECT_EQ(store.ReadInt("RTF", "Wrap"), 1);
    EXPECT_EQ(store.ReadInt("Word6", "Wrap"), 2);
}

// Notes whether the main window had painted when the tip of the day came up.
class TipOverPaintedWindowWatch final : public QObject {
public:
    // Installed on the whole application, so it sees events of objects that are not widgets too;
    // isWidgetType has to hold before the cast to QWidget. Going through window() lets the
    // painting of a child, such as the view, count as painting of the main window. It returns
    // false so that every event still reaches its target.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            qobject_cast<CMainFrame*>(static_cast<QWidget*>(watched)->window()) != nullptr) {
            m_bWindowPainted = true;
        } else if (event->type() == QEvent::Show && !m_bTipShown &&
                   qobject_cast<CTipOfDayDialog*>(watched) != nullptr) {
            m_bTipShown = true;
            // Copied at the tip's first Show event, because the window may well paint later and
            // m_bWindowPainted alone would not tell which came first.
            m_bPaintedBeforeTip = m_bWindowPainted;
        }
        return false;
    }
    bool m_bWindowPainted = false;
    bool m_bTipShown = false;
    bool m_bPaintedBeforeTip = false;
};

TEST_F(WindowTest, TheStartUpTipComesOverThePaintedWindowAndGivesTheActivationBack) {
    m_dir.WriteFile("tips.txt", "Press F2 to look up a mineral.\n");
    m_env.m_bShowTipAtStartup = true;
    // The tip is modal inside the start-up: close it from its own loop.
    bool bTipSeen = false;
    TipOverPaintedWindowWatch watch;
    qApp->installEventFilter(&watch);
    QTimer poll;
    // Timers go on firing inside a modal dialog's own loop, so this can find the tip and close it
    // while InitInstance is still waiting for it.
    QObject::connect(&poll, &QTimer::timeout, &poll, [&bTipSeen] {
        if (auto* pTip = qobject_cast<CTipOfDayDialog*>(QApplication::activeModalWidget())) {
            bTipSeen = true;
            pTip->reject();
        }
    });
    poll.start(20);
    // Does by hand what Start() does, since Start() activates the main window itself and would
    // hide whether the activation came back after the tip.
    m_pCwd = std::make_unique<ScopedCurrentDir>(m_dir.Path());
    m_pApp = std::make_unique<COrvane32App>(m_env);
    ASSERT_TRUE(m_pApp->InitInstance({}));
    poll.stop();
    qApp->removeEventFilter(&watch);
    EXPECT_TRUE(bTipSeen);
    // The window with its article was on the screen before the tip came up over it.
    EXPECT_TRUE(watch.m_bPaintedBeforeTip);
    // The tip took the activation with it; nothing else gives it back.
    EXPECT_TRUE(QTest::qWaitForWindowActive(m_pApp->MainFrame()));
}

TEST_F(WindowTest, StartUpFlagsAndAMissingIndex) {
    // Without the index file the program still starts, only with no entries.
    QFile::remove(QPath(m_dir.Path() / "winorv32.idx"));
    COrvane32App& app = Start({"-t", "-Embedding"});
    ASSERT_TRUE(m_bStarted);
    EXPECT_EQ(app.Index().GetCount(), 0);
    EXPECT_FALSE(app.WasSplashShown());
    EXPECT_TRUE(app.CmdInfo().m_bTextFlag);
    // The start-up document was plain text before the introduction was opened into it.
    EXPECT_EQ(app.StartOptions().m_nStartDocType, 5);
}

TEST_F(WindowTest, UpperCaseTextFlagHasNoEffectAndPrintToAnUnknownQueueKeepsTheDefault) {
    // The four arguments after the print switch are the file, the printer, the driver and the
    // port. The flags are told apart by case, so "-T" leaves the text flag off.
    COrvane32App& app = Start({"-T", "-pt", "Articles/Introduction.rtf", "Office", "drv", "port"});
    ASSERT_TRUE(m_bStarted);
    EXPECT_FALSE(app.CmdInfo().m_bTextFlag);
    EXPECT_EQ(app.StartOptions().m_nStartDocType, 4); // detected from the named file
    // No queue of that name: the selection still follows the default printer.
    EXPECT_TRUE(app.Printer().FollowsDefault());
    EXPECT_NE(app.Printer().PrinterName(), "Office");
}

// A named file opens in place of the introduction; one that cannot be opened is told and the
// introduction shows.
TEST_F(WindowTest, AFileNamedOnTheCommandLineOpensInPlaceOfTheIntroduction) {
    m_dir.WriteFile("Notes.txt", "Beryl from Muzo.\n");
    struct Case {
        const char* pszArg;
        const char* pszShownSuffix;
        bool bMessage;
    };
    const Case cases[] = {{"Notes.txt", "/Notes.txt", false},
                          {"Missing.rtf", "/Articles/Introduction.rtf", true}};
    // Each pass is a complete run of the program, ended at the bottom of the loop. The settings
    // folder is shared, so the second run reads what the first one stored.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszArg);
        QString strMessage;
        QTimer poll;
        // The message about a file that cannot be opened is modal inside the start-up. The timer
        // notes its text and accepts it; without that Start() would not return.
        QObject::connect(&poll, &QTimer::timeout, &poll, [&strMessage] {
            if (auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                strMessage = pBox->text();
                pBox->accept();
            }
        });
        poll.start(20);
        Start({c.pszArg});
        poll.stop();
        ASSERT_TRUE(m_bStarted);
        EXPECT_TRUE(
            QString::fromStdString(m_pApp->Document()->GetPathName()).endsWith(c.pszShownSuffix));
        // Checked in both directions: a file that opens must bring no message, and one that does
        // not must bring some text.
        EXPECT_EQ(!strMessage.isEmpty(), c.bMessage) << strMessage.toStdString();
        if (!c.bMessage) {
            EXPECT_TRUE(View().toPlainText().contains("Beryl from Muzo."));
        }
        m_pApp->ExitInstance();
        m_pApp.reset();
        m_pCwd.reset();
    }
}

// A name the index does not know offers the closest ones; the one chosen is shown.
TEST_F(WindowTest, AMissOffersTheClosestNames) {
    Start();
    ASSERT_TRUE(m_bStarted);
    struct Case {
        const char* pszTyped;
        QString strChoice;
        QStringList lstOffered;
        const char* pszShown;
    };
    // The cases run in this order in one session. "quarz" leads to Quartz, and the other two must
    // leave that report current, so their expected title is Quartz as well.
    const Case cases[] = {
        {"quarz", "Quartz", {"Quartz"}, "Quartz"},
        {"Berl", "", {"Beryl"}, "Quartz"},  // closed without a choice: nothing new
        {"Xanthoconite", "", {}, "Quartz"}, // nothing close: silence, as before
    };
    for (const Case& c : cases) {
        QStringList lstOffered;
        bool bAsked = false;
        // Set anew for each case because it refers to that pass's locals. An empty string returned
        // from it stands for closing the list without a choice.
        m_pApp->Reports()->SetMissChooser([&](const QString& strTyped, const QStringList& names) {
            bAsked = true;
            EXPECT_EQ(strTyped, c.pszTyped);
            lstOffered = names;
            return c.strChoice;
        });
        m_strAnswer = c.pszTyped;
        Key(Qt::Key_F2);
        // With no close names the chooser must not be called at all, which an empty list in
        // lstOffered alone would not show.
        EXPECT_EQ(bAsked, !c.lstOffered.isEmpty()) << c.pszTyped;
        EXPECT_EQ(lstOffered, c.lstOffered) << c.pszTyped;
        EXPECT_EQ(CurTitle(), c.pszShown) << c.pszTyped;
    }
}

// The zoom follows the keys, stays across reports, is stored at exit and comes back.
TEST_F(WindowTest, ZoomIsKeptAcrossReportsAndStoredInTheSettings) {
    Start();
    ASSERT_TRUE(m_bStarted);
    EXPECT_DOUBLE_EQ(View().Zoom(), 1.0);
    // Both the plus and the equals key zoom in, so the larger size can be reached without Shift on
    // layouts that share the two. The steps are not of equal size: two keys go from 1.0 to 1.25,
    // while the single wheel step below goes from 1.25 to 1.5.
    Key(Qt::Key_Plus, Qt::ControlModifier);
    Key(Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(View().Zoom(), 1.25);
    // An angle of 120 is one notch of an ordinary wheel. The event goes to the viewport, where a
    // scroll area receives its wheel events, and carries Ctrl, without which a wheel turn would
    // scroll.
    QWheelEvent wheel(QPointF(5, 5), View().viewport()->mapToGlobal(QPointF(5, 5)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(View().viewport(), &wheel);
    EXPECT_DOUBLE_EQ(View().Zoom(), 1.5);
    Key(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(View().Zoom(), 1.25);
    ShowMineral("Quartz");
    EXPECT_DOUBLE_EQ(View().Zoom(), 1.25);
    // The zoom is written at exit, so the program has to end before the file is read. It is stored
    // as a whole percentage: 1.25 becomes 125.
    m_pApp->ExitInstance();
    m_pApp.reset();
    m_pCwd.reset();
    EXPECT_EQ(QtSettingsStore(m_env.m_strSettingsPath).ReadInt("Settings", "Zoom"), 125);

    Start();
    ASSERT_TRUE(m_bStarted);
    EXPECT_DOUBLE_EQ(View().Zoom(), 1.25);
    Key(Qt::Key_0, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(View().Zoom(), 1.0);
}

TEST_F(WindowTest, QuickSearchMineralByKeyShowsTheReport) {
    Start();
    ASSERT_TRUE(m_bStarted);
    // Leading blanks and the case of the letters do not matter to the lookup; the title shows the
    // index's spelling, not the typed one.
    m_strAnswer = "  QUARTZ";
    Key(Qt::Key_F2);
    EXPECT_EQ(m_lstPrompts, QStringList{"Enter a Mineral name:"});
    EXPECT_EQ(CurTitle(), "Quartz");
    EXPECT_EQ(Frame().windowTitle(), "Quartz - Orvane32");
    EXPECT_TRUE(View().toPlainText().contains("Quartz"));

    // Unknown or empty: nothing happens.
    m_strAnswer = "Kryptonite";
    Key(Qt::Key_F2);
    m_strAnswer.clear();
    Key(Qt::Key_F2);
    EXPECT_EQ(CurTitle(), "Quartz");

    // A part of a locality name is enough: "Tsumeb" finds "Tsumeb, Namibia". The report's title is
    // the text that was typed.
    m_strAnswer = "Tsumeb";
    Key(Qt::Key_F3);
    EXPECT_EQ(m_lstPrompts.back(), "Enter a Locality name:");
    EXPECT_EQ(CurTitle(), "Tsumeb");
}

TEST_F(WindowTest, HighlightedWordRulesAtTheirBoundaries) {
    Start();
    ASSERT_TRUE(m_bStarted);
    // Positions used below: "Beryl" is 0 to 5 with a blank after it, "Bery" is 6 to 10, and the
    // digits start at 11 and run past sixty characters so that the upper limit can be crossed.
    View().setPlainText(
        "Beryl Bery 0123456789012345678901234567890123456789012345678901234567890123");
    struct Case {
        int nStart;
        int nEnd;
        bool bMineral;
        QString strMineralText;
        bool bLocality;
        QString strLocalityText;
    };
    const QString kMineralOff = "&Show Highlighted Mineral\tCtrl+M";
    const QString kLocalityOff = "Show Highlighted &Locality\tCtrl+L";
    const QString digits59 = "01234567890123456789012345678901234567890123456789012345678";
    // A selection needs more than three characters and fewer than sixty. Three are refused and
    // four accepted for a locality; 59 are accepted and 60 refused. The mineral command also needs
    // the text to be a name in the index, so "Bery" turns on only the locality one. The blank at
    // the end of 0 to 6 is dropped before the text is used.
    const Case cases[] = {
        {0, 3, false, kMineralOff, false, kLocalityOff},
        {0, 5, true, "&Show Beryl\tCtrl+M", true,
         "Show &Locality names containing 'Beryl'\tCtrl+L"},
        {0, 6, true, "&Show Beryl\tCtrl+M", true,
         "Show &Locality names containing 'Beryl'\tCtrl+L"},
        {6, 10, false, kMineralOff, true, "Show &Locality names containing 'Bery'\tCtrl+L"},
        {11, 11 + 59, false, kMineralOff, true,
         "Show &Locality names containing '" + digits59 + "'\tCtrl+L"},
        {11, 11 + 60, false, kMineralOff, false, kLocalityOff},
    };
    for (const Case& c : cases) {
        Select(c.nStart, c.nEnd);
        EXPECT_EQ(Action(ID_SHOW_HIGHLIGHTED_MINERAL)->isEnabled(), c.bMineral)
            << c.nStart << "-" << c.nEnd;
        EXPECT_EQ(Action(ID_SHOW_HIGHLIGHTED_MINERAL)->text(), c.strMineralText) << c.nEnd;
        EXPECT_EQ(Action(ID_SHOW_HIGHLIGHTED_LOCALITY)->isEnabled(), c.bLocality) << c.nEnd;
        EXPECT_EQ(Action(ID_SHOW_HIGHLIGHTED_LOCALITY)->text(), c.strLocalityText) << c.nEnd;
    }

    Select(0, 6);
    Key(Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(CurTitle(), "Beryl");
    // Three characters: Ctrl+M does nothing.
    View().setPlainText("Albite");
    // The selected "Alb" starts a known name, but it is too short for the command, so the earlier
    // report has to stay current.
    Select(0, 3);
    Key(Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(CurTitle(), "Beryl");
}

TEST_F(WindowTest, NextAndPreviousAtBothEndsOfTheIndex) {
    Start();
    ASSERT_TRUE(m_bStarted);
    // The introduction is an article and not an index entry, so there is nothing to step from and
    // the label carries no name in brackets.
    Frame().UpdateCommandUi();
    EXPECT_FALSE(Action(ID_SHOW_NEXT_ENTRY)->isEnabled());
    EXPECT_EQ(Action(ID_SHOW_NEXT_ENTRY)->text(), "Show &Next entry\tF10");

    // Albite is the first entry: previous is off with its plain label, while next names the entry
    // it would show.
    ShowMineral("Albite");
    EXPECT_FALSE(Action(ID_SHOW_PREVIOUS_ENTRY)->isEnabled());
    EXPECT_EQ(Action(ID_SHOW_PREVIOUS_ENTRY)->text(), "Show &Previous entry\tF9");
    EXPECT_TRUE(Action(ID_SHOW_NEXT_ENTRY)->isEnabled());
    EXPECT_EQ(Action(ID_SHOW_NEXT_ENTRY)->text(), "Show &Next entry (Beryl)\tF10");
    EXPECT_EQ(Action(ID_EDIT_MINERAL_ENTRY)->text(), "Edit Albite");

    Key(Qt::Key_F9); // Previous: disabled, nothing happens
    EXPECT_EQ(CurTitle(), "Albite");
    Key(Qt::Key_F10); // Next
    EXPECT_EQ(CurTitle(), "Beryl");
    Key(Qt::Key_F10);
    EXPECT_EQ(CurTitle(), "Emerald");
    // The steps were made by key, which leaves the action states as they were until this refresh.
    // Emerald has a place in the index, so stepping stops at it, but as a synonym it has no entry
    // of its own to edit.
    Frame().UpdateCommandUi();
    EXPECT_FALSE(Action(ID_EDIT_MINERAL_ENTRY)->isEnabled()); // a synonym
    EXPECT_EQ(Action(ID_EDIT_MINERAL_ENTRY)->text(), "Edit Mineral Data");

    // The other end of the index: next is off, and F10 must not wrap round to Albite.
    ShowMineral("Quartz");
    EXPECT_FALSE(Action(ID_SHOW_NEXT_ENTRY)->isEnabled());
    EXPECT_EQ(Action(ID_SHOW_PREVIOUS_ENTRY)->text(), "Show &Previous entry (Emerald)\tF9");
    Key(Qt::Key_F10);
    EXPECT_EQ(CurTitle(), "Quartz");
    Key(Qt::Key_F12); // does nothing
    EXPECT_EQ(CurTitle(), "Quartz");
}

// Every menu label names a key that runs its item, in every state the rules rewrite them in.
TEST_F(WindowTest, EveryShortcutLabelNamesTheKeyThatRunsItsItem) {
    Start();
    ASSERT_TRUE(m_bStarted);
    // Takes the part of each label after the tab as a key and looks for an accelerator with both
    // the same key and the same command number. A key that exists but runs another command
    // therefore fails. Comparing key sequences instead of strings keeps differences of spelling
    // out of it. Items without a tab promise no key and are skipped.
    auto checkLabels = [this](const char* pszState) {
        SCOPED_TRACE(pszState);
        Frame().UpdateCommandUi();
        for (QAction* pTop : Frame().menuBar()->actions()) {
            for (QAction* pItem : pTop->menu()->actions()) {
                const qsizetype nTab = pItem->text().indexOf('\t');
                if (pItem->isSeparator() || nTab < 0) {
                    continue;
                }
                const QKeySequence label(pItem->text().mid(nTab + 1));
                bool bRuns = false;
                for (const AcceleratorDef& accel : MainAccelerators()) {
                    bRuns = bRuns || (QKeySequence(QString::fromLatin1(accel.m_pszKey)) == label &&
                                      accel.m_nId == CommandTable::IdOf(pItem));
                }
                EXPECT_TRUE(bRuns) << pItem->text().toStdString();
            }
        }
    };
    checkLabels("at start");
    // Two reports and a selection make the labels that carry names take their longer form, so the
    // rewriting must keep the tab and key at the end.
    ShowMineral("Albite");
    ShowMineral("Beryl");
    Select(0, 5);
    checkLabels("two reports, a selection");
    m_pApp->Document()->ShowLocalitySearchReport("Muzo");
    checkLabels("after a locality search");
}

TEST_F(WindowTest, ShowLastReportSwapsTheTwoReports) {
    Start();
    ASSERT_TRUE(m_bStarted);
    Frame().UpdateCommandUi();
    EXPECT_FALSE(Action(ID_SHOW_LAST_REPORT)->isEnabled());
    EXPECT_EQ(Action(ID_SHOW_LAST_REPORT)->text(), "Show &Last Report\tF11");

    ShowMineral("Albite");
    ShowMineral("Beryl");
    EXPECT_EQ(Action(ID_SHOW_LAST_REPORT)->text(), "Show &Last Report (Albite)\tF11");
    // The current report and the last one change places, so pressing the key twice returns to the
    // start: Beryl with Albite behind it, then Albite with Beryl behind it, then Beryl again.
    Key(Qt::Key_F11);
    EXPECT_EQ(CurTitle(), "Albite");
    EXPECT_TRUE(View().toPlainText().contains("Albite"));
    Key(Qt::Key_F11);
    EXPECT_EQ(CurTitle(), "Beryl");

    // A, a locality search, back: A is current again and the menu names the search.
    ShowMineral("Albite");
    m_pApp->Document()->ShowLocalitySearchReport("Muzo");
    Frame().UpdateCommandUi();
    // A locality search is a report without an index entry, so there is no next one until a
    // mineral is current again.
    EXPECT_FALSE(Action(ID_SHOW_NEXT_ENTRY)->isEnabled());
    Key(Qt::Key_F11);
    EXPECT_EQ(CurTitle(), "Albite");
    Frame().UpdateCommandUi();
    EXPECT_EQ(Action(ID_SHOW_NEXT_ENTRY)->text(), "Show &Next entry (Beryl)\tF10");
    EXPECT_EQ(Action(ID_SHOW_LAST_REPORT)->text(), "Show &Last Report (Muzo)\tF11");

    // The same mineral twice does not become its own previous report.
    ShowMineral("Quartz");
    // Had the second showing moved Quartz into the last slot, the label would read Quartz and F11
    // would lead nowhere. Albite stays because it was the report before the first showing.
    ShowMineral("Quartz");
    EXPECT_EQ(Action(ID_SHOW_LAST_REPORT)->text(), "Show &Last Report (Albite)\tF11");
}

// Back and Forward over five reports, by key, mouse button and the History menu; F11 keeps
// swapping its two slots.
TEST_F(WindowTest, BackAndForwardWalkTheSessionsReportsBesideF11) {
    Start();
    ASSERT_TRUE(m_bStarted);
    Frame().UpdateCommandUi();
    EXPECT_FALSE(Action(ID_REPORT_BACK)->isEnabled());
    // With the two reports below, the list becomes Albite, Beryl, Quartz, Muzo, Emerald, and the
    // position is at its end.
    for (const char* name : {"Albite", "Beryl", "Quartz"}) {
        ShowMineral(name);
    }
    m_pApp->Document()->ShowLocalitySearchReport("Muzo");
    ShowMineral("Emerald");
    Frame().UpdateCommandUi();
    EXPECT_EQ(Action(ID_REPORT_BACK)->text(), "&Back (Muzo)\tAlt+Left");

    const char* back[] = {"Muzo", "Quartz", "Beryl", "Albite"};
    for (const char* title : back) {
        Key(Qt::Key_Left, Qt::AltModifier);
        EXPECT_EQ(CurTitle(), title);
    }
    Key(Qt::Key_Left, Qt::AltModifier); // the first report: nothing further back
    EXPECT_EQ(CurTitle(), "Albite");
    EXPECT_TRUE(View().toPlainText().contains("Albite"));
    Key(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(CurTitle(), "Beryl");
    // The side buttons of the mouse walk the same list as the keys: from Beryl forward to Quartz,
    // then back to Beryl. They are clicked on the viewport, which is what lies under the pointer
    // in the view.
    QTest::mouseClick(View().viewport(), Qt::ForwardButton);
    EXPECT_EQ(CurTitle(), "Quartz");
    QTest::mouseClick(View().viewport(), Qt::BackButton);
    EXPECT_EQ(CurTitle(), "Beryl");
    Frame().UpdateCommandUi();
    // Beryl was reached by going back, and the next index entry is still taken from the report on
    // show, not from the end of the list.
    EXPECT_EQ(Action(ID_SHOW_NEXT_ENTRY)->text(), "Show &Next entry (Emerald)\tF10");

    // F11 still swaps the two reports shown last.
    Key(Qt::Key_F11);
    EXPECT_EQ(CurTitle(), "Quartz");
    Key(Qt::Key_F11);
    EXPECT_EQ(CurTitle(), "Beryl");

    // The History menu lists the reports newest first and shows the one chosen.
    QMenu* pHistory = Frame().HistoryMenu();
    ASSERT_NE(pHistory, nullptr);
    // The menu is filled when it is about to open, so sending the signal is enough to build the
    // list without putting a popup on the screen.
    emit pHistory->aboutToShow();
    QStringList titles;
    for (QAction* pItem : pHistory->actions()) {
        titles << pItem->text();
    }
    EXPECT_EQ(titles, QStringList({"Beryl", "Quartz", "Beryl", "Albite"}));
    // The list is newest first, so index 3 of 4 is the oldest report, Albite.
    pHistory->actions().at(3)->trigger();
    EXPECT_EQ(CurTitle(), "Albite");
}

TEST_F(WindowTest, MenuTextsAreRewrittenWhenTheReportMenuOpens) {
    Start();
    ASSERT_TRUE(m_bStarted);
    ShowMineral("Beryl");
    // Change the state behind the frame's back; opening the menu brings the texts up to date.
    m_pApp->History().SetCurrentEntry(m_pApp->Index().Find("Albite"));
    QMenu* pReport = nullptr;
    for (QAction* pTop : Frame().menuBar()->actions()) {
        if (pTop->text() == "&Report") {
            pReport = pTop->menu();
        }
    }
    ASSERT_NE(pReport, nullptr);
    emit pReport->aboutToShow();
    EXPECT_EQ(Action(ID_SHOW_NEXT_ENTRY)->text(), "Show &Next entry (Beryl)\tF10");
}

TEST_F(WindowTest, ContextMenuUsesTheFramesRulesAndHandlers) {
    Start();
    ASSERT_TRUE(m_bStarted);
    View().setPlainText("Beryl is green.");
    // Finds an item by the command number kept in its data. Separators are passed over so that
    // their empty data is not taken for a number. A null result means the menu lacks the command.
    auto itemFor = [](QMenu& menu, int nId) -> QAction* {
        for (QAction* pAction : menu.actions()) {
            if (!pAction->isSeparator() && pAction->data().toInt() == nId) {
                return pAction;
            }
        }
        return nullptr;
    };
    Select(0, 2);
    // The caller owns the returned menu. The item states are set as it is created, so a new
    // selection needs a new menu: two characters leave the mineral item off, and the five of
    // "Beryl" turn it on.
    std::unique_ptr<QMenu> pShort(View().CreateContextMenu());
    ASSERT_NE(itemFor(*pShort, ID_SHOW_HIGHLIGHTED_MINERAL), nullptr);
    EXPECT_FALSE(itemFor(*pShort, ID_SHOW_HIGHLIGHTED_MINERAL)->isEnabled());

    Select(0, 5);
    std::unique_ptr<QMenu> pMenu(View().CreateContextMenu());
    QAction* pMineral = itemFor(*pMenu, ID_SHOW_HIGHLIGHTED_MINERAL);
    ASSERT_NE(pMineral, nullptr);
    EXPECT_TRUE(pMineral->isEnabled());
    EXPECT_TRUE(itemFor(*pMenu, ID_SHOW_HIGHLIGHTED_LOCALITY)->isEnabled());
    pMineral->trigger();
    EXPECT_EQ(CurTitle(), "Beryl");
}

TEST_F(WindowTest, SavedPlacementMaximizedAndAFrameRectOffTheScreen) {
    {
        QtSettingsStore store(m_env.m_strSettingsPath);
        store.WriteInt("Options", "Maximized", 1);
        // Saved on a larger screen: lies wholly beyond this one's right edge.
        store.WriteBinary("Options", "FrameRect",
                          {0xD0, 0x07, 0, 0, 100, 0, 0, 0, 0x28, 0x0A, 0, 0, 0xF4, 0x01, 0, 0});
    }
    COrvane32App& app = Start();
    ASSERT_TRUE(m_bStarted);
    EXPECT_TRUE(Frame().isMaximized());
    EXPECT_EQ(app.Settings().m_bMaximized, 1);
    EXPECT_LT(Frame().geometry().left(), 2000);
}

TEST_F(WindowTest, AFrameRectOnTheScreenPlacesTheWindow) {
    {
        QtSettingsStore store(m_env.m_strSettingsPath);
        store.WriteBinary("Options", "FrameRect",
                          {20, 0, 0, 0, 30, 0, 0, 0, 0x2C, 0x01, 0, 0, 0xF4, 0x01, 0, 0});
    }
    Start();
    ASSERT_TRUE(m_bStarted);
    EXPECT_FALSE(Frame().isMaximized());
    EXPECT_EQ(Frame().geometry(), QRect(20, 30, 280, 470));
}

TEST_F(WindowTest, SheetKeysOpenTheReportsSheetAtTheirPages) {
    Start();
    ASSERT_TRUE(m_bStarted);
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int nTab;
    };
    const Case cases[] = {{Qt::Key_F4, Qt::NoModifier, 0}, {Qt::Key_N, Qt::ControlModifier, 0},
                          {Qt::Key_F5, Qt::NoModifier, 1}, {Qt::Key_F6, Qt::NoModifier, 2},
                          {Qt::Key_F7, Qt::NoModifier, 3}, {Qt::Key_F8, Qt::NoModifier, 4}};
    for (const Case& c : cases) {
        // Stays -1 if the sheet never came up, which no page number can match.
        int nShownTab = -1;
        QString strCaption;
        // The sheet is modal: look at it from inside its loop, then cancel it.
        auto* pPoll = new QTimer(&Frame());
        // The key below does not return until the sheet is closed, so the check has to happen
        // here. The timer retires itself once it has seen the sheet; as it is running its own
        // handler, it is deleted later and not at once. A message box in place of the sheet is
        // recorded as a failure and accepted, so that it cannot hold the test up.
        QObject::connect(pPoll, &QTimer::timeout, pPoll, [pPoll, &nShownTab, &strCaption] {
            for (QWidget* pTop : QApplication::topLevelWidgets()) {
                auto* pSheet = qobject_cast<COrvane32Sheet*>(pTop);
                if (pSheet != nullptr && pSheet->isVisible()) {
                    nShownTab = pSheet->Tabs()->currentIndex();
                    strCaption = pSheet->windowTitle();
                    pSheet->reject();
                    pPoll->deleteLater();
                    return;
                }
                if (auto* pBox = qobject_cast<QMessageBox*>(pTop); pBox && pBox->isVisible()) {
                    ADD_FAILURE() << pBox->text().toStdString();
                    pBox->accept();
                }
            }
        });
        pPoll->start(20);
        Key(c.key, c.mods);
        EXPECT_EQ(nShownTab, c.nTab) << c.key;
        EXPECT_EQ(strCaption, "Orvane32 Reports");
    }
    // Cancel leaves the report as it was.
    EXPECT_TRUE(
        QString::fromStdString(m_pApp->Document()->GetPathName()).endsWith("Introduction.rtf"));
}

TEST_F(WindowTest, FindNextWaitsForASearchAndFindForText) {
    Start();
    ASSERT_TRUE(m_bStarted);
    ShowMineral("Quartz");
    EXPECT_TRUE(Action(ID_EDIT_FIND)->isEnabled());
    EXPECT_FALSE(Action(ID_EDIT_REPEAT)->isEnabled());
    // Searching once gives Find Next something to repeat. After the view is cleared both commands
    // go off, although the search was made: each of them also needs text to look through.
    EXPECT_TRUE(View().FindText("Quartz", {}));
    Frame().UpdateCommandUi();
    EXPECT_TRUE(Action(ID_EDIT_REPEAT)->isEnabled());
    View().clear();
    Frame().UpdateCommandUi();
    EXPECT_FALSE(Action(ID_EDIT_FIND)->isEnabled());
    EXPECT_FALSE(Action(ID_EDIT_REPEAT)->isEnabled());
}

TEST_F(WindowTest, SelectAllCopyAndExitActOnTheReportView) {
    Start();
    ASSERT_TRUE(m_bStarted);
    ShowMineral("Quartz");
    EXPECT_FALSE(Action(ID_EDIT_COPY)->isEnabled());
    Key(Qt::Key_A, Qt::ControlModifier);
    Frame().UpdateCommandUi();
    EXPECT_EQ(View().textCursor().selection().toPlainText(), View().document()->toPlainText());
    EXPECT_TRUE(Action(ID_EDIT_COPY)->isEnabled());
    // The key and the menu command hand out the same types, the program's object among them.
    for (const bool bByMenu : {false, true}) {
        SCOPED_TRACE(bByMenu ? "Edit > Copy" : "Ctrl+C");
        // Emptied on each pass, so that the second way of copying cannot pass on what the first
        // one left behind.
        QApplication::clipboard()->clear();
        if (bByMenu) {
            Action(ID_EDIT_COPY)->trigger();
        } else {
            Key(Qt::Key_C, Qt::ControlModifier);
        }
        const QMimeData* pData = QApplication::clipboard()->mimeData();
        ASSERT_NE(pData, nullptr);
        EXPECT_TRUE(pData->text().contains("Quartz"));
        for (const char* type :
             {"text/rtf", "text/html", "image/png", "application/x-orvane32-embedded-object"}) {
            EXPECT_TRUE(pData->hasFormat(type)) << type;
        }
    }

    // A changed document must not bring up a question at exit; nothing here would answer it and
    // the test would hang. The report counts as unmodified afterwards.
    View().document()->setModified(true);
    Action(ID_APP_EXIT)->trigger();
    EXPECT_FALSE(Frame().isVisible());
    EXPECT_FALSE(View().document()->isModified());
}

// The file commands end to end: Save As follows the report on show, Ctrl+S never writes over
// the article, a saved file joins the recent list, and Open's MS-DOS entry reads that page.
TEST_F(WindowTest, SaveAsSaveAndOpenThroughTheirCommands) {
    Start();
    ASSERT_TRUE(m_bStarted);
    TempDir out;
    COrvane32Doc& doc = *m_pApp->Document();
    QStringList lstTitles;
    // Holds the steps for the next file dialog. The run function below refers to this variable and
    // not to a copy, so assigning a new script is enough before each command.
    std::function<void(QFileDialog&)> fnScript;
    // Takes over the document's step of running a dialog: it notes the title, then lets the script
    // work on the dialog in place of a user. The cast throws if something other than a file dialog
    // is passed.
    doc.SetDialogRun([&](QDialog& dialog) {
        lstTitles << dialog.windowTitle();
        ScriptedRunner runner;
        runner.m_script = [&](QDialog& d) { fnScript(dynamic_cast<QFileDialog&>(d)); };
        return runner.Run(dialog);
    });
    auto fnChoose = [&](const char* pszFilter, const std::filesystem::path& path) {
        // Copies the filter and the path, because the script runs after fnChoose has returned. The
        // filter is given by its opening words only; if several match, the last one stays
        // selected, so the words must be distinctive.
        fnScript = [=](QFileDialog& dialog) {
            for (const QString& strFilter : dialog.nameFilters()) {
                if (strFilter.startsWith(QString::fromLatin1(pszFilter))) {
                    dialog.selectNameFilter(strFilter);
                }
            }
            dialog.selectFile(QPath(path));
            // QFileDialog makes accept protected while QDialog has it public. The call is virtual,
            // so the file dialog's own version still runs.
            static_cast<QDialog&>(dialog).accept();
        };
    };

    // The article on show is no report: Save As waits for one; Ctrl+S asks for a name.
    Frame().UpdateCommandUi();
    EXPECT_FALSE(Action(ID_FILE_SAVE_AS)->isEnabled());
    // Cancelling is part of the check: Ctrl+S on the article must ask for a name, start outside
    // the database folder, and leave the article's bytes as they were.
    fnScript = [&](QFileDialog& dialog) {
        EXPECT_NE(dialog.directory().absolutePath(), QPath(m_dir.Path()));
        static_cast<QDialog&>(dialog).reject();
    };
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(lstTitles, QStringList{"Save As"});
    EXPECT_EQ(ReadFileBytes(m_dir.Path() / "Articles/Introduction.rtf"), kIntroduction);

    ShowMineral("Quartz");
    EXPECT_TRUE(Action(ID_FILE_SAVE_AS)->isEnabled());
    fnChoose("Rich Text Format", out.Path() / "quartz.rtf");
    EXPECT_TRUE(Frame().Commands().Execute(ID_FILE_SAVE_AS));
    EXPECT_NE(ReadFileBytes(out.Path() / "quartz.rtf").find("SiO"), std::string::npos);
    EXPECT_EQ(m_pApp->RecentFiles().Files().front(), (out.Path() / "quartz.rtf").string());
    EXPECT_EQ(Frame().windowTitle(), "quartz.rtf - Orvane32");

    // Byte 82 tells the two readings apart: in the MS-DOS page it is an accented e, in the Windows
    // page a low quotation mark. The same file is opened both ways below.
    const std::filesystem::path dos = out.WriteFile("dos.txt", "Caf\x82 au lait");
    fnChoose("Text Documents - MS-DOS", dos);
    EXPECT_TRUE(Frame().Commands().Execute(ID_FILE_OPEN));
    EXPECT_EQ(lstTitles.back(), "Open");
    EXPECT_EQ(View().document()->toPlainText(), QString::fromUtf8("Café au lait"));
    EXPECT_EQ(doc.GetCurrentType(), kDocTypeDosText);
    // The MS-DOS reading belongs to that one opening. The option must be off again, or later text
    // files would be read with the wrong page.
    EXPECT_FALSE(m_pApp->StartOptions().m_bOpenAsDosText);

    // The open list comes back where it was left; the same file as plain text keeps its byte.
    fnScript = [&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.selectedNameFilter(), "Text Documents - MS-DOS Format (*.txt)");
        for (const QString& strFilter : dialog.nameFilters()) {
            // The bracket is needed: "Text Documents" alone also starts the MS-DOS entry.
            if (strFilter.startsWith("Text Documents (")) {
                dialog.selectNameFilter(strFilter);
            }
        }
        dialog.selectFile(QPath(dos));
        static_cast<QDialog&>(dialog).accept();
    };
    EXPECT_TRUE(Frame().Commands().Execute(ID_FILE_OPEN));
    EXPECT_EQ(doc.GetCurrentType(), kDocTypeText);
    EXPECT_EQ(View().document()->toPlainText(), QString::fromUtf8("Caf\u201a au lait"));
    // Two Save As dialogs, the cancelled one included, and two Open dialogs. No command asked more
    // than once.
    EXPECT_EQ(lstTitles.size(), 4);
}

// A Write file comes in through the Open command's Write entry and through a drop, read by
// the converter built beside the program, and shows its text under its own name.
TEST_F(WindowTest, WriteFilesOpenThroughTheOpenCommandAndADrop) {
    Start();
    ASSERT_TRUE(m_bStarted);
    TempDir in;
    const auto path =
        in.WriteFile("sample.wri",
                     ReadFileBytes(SourceDir() / "tests/converters/fixtures/testWindowsWrite.wri"));
    COrvane32Doc& doc = *m_pApp->Document();
    QStringList lstFilters;
    doc.SetDialogRun([&](QDialog& d) {
        ScriptedRunner runner;
        runner.m_script = [&](QDialog& dialog) {
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            lstFilters = files.nameFilters();
            files.selectNameFilter("Windows Write (*.wri)");
            files.selectFile(QPath(path));
            dialog.accept();
        };
        return runner.Run(d);
    });
    // Used for both ways in, so they must give the same type, title, path, text and read-only
    // view. The path is that of the Write file itself, not of anything the converter produced.
    auto fnExpectShown = [&] {
        EXPECT_EQ(doc.GetCurrentType(), kDocTypeWrite);
        EXPECT_EQ(doc.GetTitle(), "sample.wri");
        EXPECT_EQ(doc.GetPathName(), path.string());
        EXPECT_TRUE(View().document()->toPlainText().contains("Sluwe Sjaantje sloeg de slome"));
        EXPECT_TRUE(View().isReadOnly());
    };
    EXPECT_TRUE(Frame().Commands().Execute(ID_FILE_OPEN));
    EXPECT_TRUE(lstFilters.contains("Windows Write (*.wri)"));
    fnExpectShown();

    // Puts another document in between. Without it the checks after the drop would hold even if
    // the drop did nothing.
    ASSERT_TRUE(m_pApp->OpenDocumentFile(QPath(m_dir.Path() / "Articles/Introduction.rtf")));
    ASSERT_NE(doc.GetCurrentType(), kDocTypeWrite);
    Frame().OpenDroppedFiles({QPath(path)});
    fnExpectShown();
}

// The rich-text group keeps its tool bar place and status bar through a text file shown in
// between, and across a restart.
TEST_F(WindowTest, EachGroupOfTypesKeepsItsBarsAcrossFilesAndRuns) {
    m_dir.WriteFile("notes.txt", "Plain notes.\n");
    const QString article = QPath(m_dir.Path() / "Articles/Introduction.rtf");
    Start();
    ASSERT_TRUE(m_bStarted);
    auto bars = [this] {
        // Asks whether the status bar would be visible inside its window, so the answer does not
        // depend on the window itself being on the screen.
        return std::make_pair(Frame().toolBarArea(Frame().ToolBar()),
                              Frame().statusBar()->isVisibleTo(&Frame()));
    };
    const auto shown = std::make_pair(Qt::TopToolBarArea, true);
    const auto moved = std::make_pair(Qt::LeftToolBarArea, false);
    ASSERT_EQ(bars(), shown);
    // The command toggles, so from the starting state it hides the status bar here, and the same
    // command shows it again for the text group.
    Frame().Commands().Execute(ID_VIEW_STATUS_BAR);
    Frame().addToolBar(Qt::LeftToolBarArea, Frame().ToolBar());
    ASSERT_EQ(bars(), moved);

    // The text group starts from where the bars are, and changes them for itself.
    ASSERT_TRUE(m_pApp->OpenDocumentFile(QPath(m_dir.Path() / "notes.txt")));
    Frame().Commands().Execute(ID_VIEW_STATUS_BAR);
    Frame().addToolBar(Qt::TopToolBarArea, Frame().ToolBar());
    ASSERT_EQ(bars(), shown);
    ASSERT_TRUE(m_pApp->OpenDocumentFile(article));
    EXPECT_EQ(bars(), moved);
    ASSERT_TRUE(m_pApp->OpenDocumentFile(QPath(m_dir.Path() / "notes.txt")));
    EXPECT_EQ(bars(), shown);
    // The rich-text article has to be the one on show at the close, as the restarted program opens
    // the introduction and its group's bars are compared.
    ASSERT_TRUE(m_pApp->OpenDocumentFile(article));

    Frame().close();
    m_pApp->ExitInstance();
    m_pApp.reset();
    Start();
    ASSERT_TRUE(m_bStarted);
    EXPECT_EQ(bars(), moved);
}

// Settings that cannot be written are told once a run, whichever save fails first.
TEST_F(WindowTest, UnsavableSettingsAreToldOnce) {
    // A plain file with the folder's name makes it impossible to create the settings file beneath
    // it, whatever rights the user running the tests has.
    m_config.WriteFile("Varnelhouse", "a file where the folder should be");
    QStringList lstMessages;
    QTimer poll;
    // Answers message boxes and the tip alike, since both are modal and either would stop the
    // test. Only the messages are counted.
    QObject::connect(&poll, &QTimer::timeout, &poll, [&lstMessages] {
        QWidget* pModal = QApplication::activeModalWidget();
        if (auto* pBox = qobject_cast<QMessageBox*>(pModal)) {
            lstMessages << pBox->text();
            pBox->accept();
        } else if (auto* pTip = qobject_cast<CTipOfDayDialog*>(pModal)) {
            pTip->reject();
        }
    });
    poll.start(20);
    Start();
    ASSERT_TRUE(m_bStarted);
    // A changed option gives the save at exit something to write, and the tip command below stores
    // its own values during the run. That makes two occasions to fail, of which only the first may
    // be told.
    m_pApp->Settings().m_nMinsPerList = 250;
    Frame().Commands().Execute(ID_TIP_OF_THE_DAY);
    QApplication::processEvents();
    Frame().close();
    m_pApp->ExitInstance();
    m_pApp.reset();
    // Stopped only after the program is gone, so that a second message during the exit would be
    // answered and counted instead of blocking.
    poll.stop();
    ASSERT_EQ(lstMessages.size(), 1);
    EXPECT_TRUE(lstMessages[0].startsWith("Orvane32 could not save its settings to "))
        << lstMessages[0].toStdString();
    // The failed saves must not have replaced or emptied the file that stood in the way.
    EXPECT_EQ(ReadFileBytes(m_config.Path() / "Varnelhouse"), "a file where the folder should be");
}
