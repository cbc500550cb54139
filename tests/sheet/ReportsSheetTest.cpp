/*
 * Tests the sheet as a whole: its tabs and buttons, which page decides what OK does, and how focus
 * and keys move between pages. Show opens the sheet at a page and runs a script on it; the
 * controller then tells which page was active and m_target which calls were made. Pages build
 * their controls when first shown, so a test must switch to a page before it looks up anything on
 * it. Both leaving a page and pressing OK validate it first.
 */
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "SheetTestSupport.h"
#include "resourceids/ResourceIds.h"
#include "sheet/CPage2.h"

namespace {

QTabWidget* Tabs(QDialog& d) {
    return d.findChild<QTabWidget*>();
}
QPushButton* Button(QDialog& d, QDialogButtonBox::StandardButton nButton) {
    // Callers use the result directly, so only buttons that the sheet has may be asked for.
    return d.findChild<QDialogButtonBox*>()->button(nButton);
}

using ReportsSheet = SheetTest;

TEST_F(ReportsSheet, HasItsCaptionTabsAndButtons) {
    Show(0, [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Orvane32 Reports");
        QStringList lstTitles;
        for (int i = 0; i < Tabs(d)->count(); ++i) {
            lstTitles.append(Tabs(d)->tabText(i));
        }
        EXPECT_EQ(lstTitles, (QStringList{"Minerals", "Localities", "Search", "Articles",
                                          "Information", "Options"}));
        EXPECT_TRUE(Button(d, QDialogButtonBox::Ok)->isEnabled());
        EXPECT_TRUE(Button(d, QDialogButtonBox::Cancel)->isEnabled());
        EXPECT_FALSE(Button(d, QDialogButtonBox::Apply)->isEnabled());
        EXPECT_TRUE(Button(d, QDialogButtonBox::Ok)->isDefault());
    });
}

TEST_F(ReportsSheet, OpensAtTheStartPageAndRecordsItsActivationCode) {
    struct Case {
        int nStartPage;
        const char* szTitle;
        int nActivationCode;
    };
    // The activation code is not always the tab position: Information, at tab 4, records 5, and
    // Options, at tab 5, records 4.
    const Case cases[] = {{0, "Minerals", 0}, {1, "Localities", 1},  {2, "Search", 2},
                          {3, "Articles", 3}, {4, "Information", 5}, {5, "Options", 4}};
    for (const Case& c : cases) {
        Show(c.nStartPage,
             [&](QDialog& d) { EXPECT_EQ(Tabs(d)->tabText(Tabs(d)->currentIndex()), c.szTitle); });
        // Read after the sheet has closed, so the code must outlast the dialog.
        EXPECT_EQ(m_controller.ActiveReportPage(), c.nActivationCode) << c.szTitle;
    }
}

TEST_F(ReportsSheet, OnlyPagesThatAreShownBuildTheirControls) {
    Show(4, [&](QDialog& d) {
        // The sheet opened on page 4, so page 0 has no child widgets yet. Switching to page 1
        // builds that page on the spot.
        EXPECT_TRUE(Tabs(d)->widget(0)->findChildren<QWidget*>().isEmpty());
        EXPECT_FALSE(Tabs(d)->widget(4)->findChildren<QWidget*>().isEmpty());
        Tabs(d)->setCurrentIndex(1);
        EXPECT_FALSE(Tabs(d)->widget(1)->findChildren<QWidget*>().isEmpty());
        EXPECT_EQ(m_controller.ActiveReportPage(), 1);
    });
}

TEST_F(ReportsSheet, OkOnAPageThatChoosesNothingOnlyClearsTheModifiedFlag) {
    LoadIndex({{"Quartz"}});
    // Search, Information and Options: none of them adds a report call between the two "clear"
    // calls.
    for (int nPage : {2, 4, 5}) {
        m_target.m_lstCalls.clear();
        Show(nPage, [&](QDialog& d) { Button(d, QDialogButtonBox::Ok)->click(); });
        EXPECT_EQ(m_target.m_lstCalls, (Calls{"clear", "clear"})) << nPage;
    }
}

TEST_F(ReportsSheet, CancelOrClosingDoesNothingAtAll) {
    Show(1, [&](QDialog& d) {
        Control<QLineEdit>(d, IDC_LOCALITY_SEARCH_TEXT)->setText("Tsumeb");
        Button(d, QDialogButtonBox::Cancel)->click();
    });
    // Escape and closing the window have to act like the Cancel button above.
    Show(2, [&](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    Show(0, [&](QDialog& d) { d.close(); });
    EXPECT_TRUE(m_target.m_lstCalls.empty());
    // Proves that all three dialogs really ran; without it an empty call list could mean that
    // nothing was shown.
    EXPECT_EQ(m_runner.m_nRuns, 3);
}

TEST_F(ReportsSheet, OkOnTheLocalitiesPageSearchesForItsText) {
    Show(1, [&](QDialog& d) {
        Control<QLineEdit>(d, IDC_LOCALITY_SEARCH_TEXT)->setText("Tsumeb");
        Button(d, QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(m_target.m_lstCalls, (Calls{"clear", "locality:Tsumeb", "clear"}));
    // The search text is kept by the page object and returns in the next showing.
    Show(1, [&](QDialog& d) {
        EXPECT_EQ(Control<QLineEdit>(d, IDC_LOCALITY_SEARCH_TEXT)->text(), "Tsumeb");
    });
}

TEST_F(ReportsSheet, TheLastActivatedPageDecides) {
    LoadIndex({{"Quartz"}});
    Show(0, [&](QDialog& d) {
        Control<QLineEdit>(d, IDC_MINERAL_NAME)->setText("Quartz");
        // Leaving a page stores its text, which is why "Otavi" is found in the page object at the
        // end although OK acts on the Minerals page only.
        Tabs(d)->setCurrentIndex(1);
        Control<QLineEdit>(d, IDC_LOCALITY_SEARCH_TEXT)->setText("Otavi");
        Tabs(d)->setCurrentIndex(0);
        Button(d, QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(m_target.m_lstCalls, (Calls{"clear", "mineral:Quartz", "clear"}));
    EXPECT_EQ(m_controller.Localities()->m_strSearchText, "Otavi");
}

TEST_F(ReportsSheet, AFailedValidationKeepsThePageShowing) {
    LoadIndex({{"Quartz"}});
    Show(0, [&](QDialog& d) {
        // An empty count is invalid. The tab change is refused and OK is refused as well, each
        // with its own message, which makes the two counted below.
        Control<QLineEdit>(d, IDC_ITEMS_SHOWN)->setText("");
        Tabs(d)->setCurrentIndex(3);
        EXPECT_EQ(Tabs(d)->currentIndex(), 0);
        Button(d, QDialogButtonBox::Ok)->click();
        EXPECT_TRUE(d.isVisible());
    });
    EXPECT_EQ(m_messages.m_lstShown.size(), 2u);
    EXPECT_EQ(m_controller.ActiveReportPage(), 0);
    EXPECT_TRUE(m_target.m_lstCalls.empty());
}

TEST_F(ReportsSheet, CtrlTabMovesBetweenPagesFromAnyControl) {
    LoadIndex({{"Quartz"}});
    Show(0, [&](QDialog& d) {
        d.activateWindow();
        // Keyboard focus exists only in an active window; otherwise focusWidget could return null.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        // A combo box with the focus would otherwise take the key for its type-ahead.
        QWidget* pRange = Control<QComboBox>(d, IDC_RANGE);
        pRange->setFocus();
        QTest::keyClick(pRange, Qt::Key_Tab, Qt::ControlModifier);
        ASSERT_EQ(Tabs(d)->currentIndex(), 1);
        // Lets the page change settle, so that the focus has reached the new page's first control.
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget()->property(kControlIdProperty).toInt(),
                  IDC_LOCALITY_SEARCH_TEXT);
        // Qt reports Shift+Tab as Backtab, so this is Ctrl+Shift+Tab.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                        Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(Tabs(d)->currentIndex(), 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                        Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(Tabs(d)->currentIndex(), 5) << "wraps to the last page";
        // Ctrl+PageDown moves forward like Ctrl+Tab and wraps from the last page to the first.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
        EXPECT_EQ(Tabs(d)->currentIndex(), 0);
    });
    EXPECT_EQ(m_controller.ActiveReportPage(), 0);
}

TEST_F(ReportsSheet, ThePagesFirstControlHasTheFocusAndTabGoesThroughThePageFirst) {
    LoadIndex({{"Quartz"}});
    struct Case {
        int nStartPage;
        int nFirstId;
        int nSecondId;
    };
    // Each case names a page, the control focused on opening, and the one that a single Tab
    // reaches from there.
    for (const Case c : {Case{0, IDC_RANGE, IDC_MINERAL_LIST},
                         Case{1, IDC_LOCALITY_SEARCH_TEXT, IDC_LOCALITY_NAME_PART},
                         Case{3, IDC_ARTICLE_LIST, IDC_LIST_STYLE}}) {
        Show(c.nStartPage, [&](QDialog& d) {
            d.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            QWidget* pFocus = QApplication::focusWidget();
            ASSERT_NE(pFocus, nullptr);
            EXPECT_EQ(pFocus->property(kControlIdProperty).toInt(), c.nFirstId);
            QTest::keyClick(pFocus, Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget()->property(kControlIdProperty).toInt(),
                      c.nSecondId);
            // Tabbing on reaches OK only after the page's controls.
            Tabs(d)->setCurrentIndex(c.nStartPage == 0 ? 1 : 0);
            Tabs(d)->setCurrentIndex(c.nStartPage);
            // The page has just been left and shown again, which must not disturb the order: from
            // the tab bar, Tab enters the page at its first control instead of going to the
            // buttons.
            Tabs(d)->tabBar()->setFocus();
            QTest::keyClick(Tabs(d)->tabBar(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget()->property(kControlIdProperty).toInt(),
                      c.nFirstId);
        });
    }
}

TEST_F(ReportsSheet, WithoutADocumentOkDoesNothing) {
    LoadIndex({{"Quartz"}});
    // Sets the script and calls the controller directly, because the point is the null second
    // argument. Pressing OK must then end the run with no target to call.
    m_runner.m_script = [&](QDialog& d) { Button(d, QDialogButtonBox::Ok)->click(); };
    m_controller.ShowReportsSheet(0, nullptr);
    EXPECT_EQ(m_runner.m_nRuns, 1);
}

} // namespace
