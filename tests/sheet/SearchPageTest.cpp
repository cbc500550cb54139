/*
 * Drives the search page as a user would, through key presses, clicks and dialog buttons, and
 * checks both what the page shows and what reaches the recording target. A test first queues one
 * step for each editor it expects, then calls ShowSearch with a script for the sheet. While that
 * script runs, AddItem makes the page open an editor, and the step at the front of the queue fills
 * it in and closes it before AddItem returns. The order of the queue therefore has to be the order
 * in which the script opens editors.
 */
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <deque>

#include "PropertyFixture.h"
#include "SheetTestSupport.h"
#include "TempDir.h"
#include "database/PropertyTable.h"
#include "resourceids/ResourceIds.h"
#include "sheet/COrvane32Sheet.h"
#include "sheet/CPage3.h"
#include "sheet/ElementPickerDialog.h"
#include "sheet/RangeEditorDialog.h"
#include "sheet/TermListDialog.h"

namespace {

// The Search page over the shared property fixture, written as the database's table into a
// folder the test works in. Editors opened from the page run the next of `m_lstEditors`.
class SearchPage : public SheetTest {
protected:
    // The table has to be on disk before a search runs. \xC9 is a single Latin-1 byte, so the
    // tests that expect this name build it with fromLatin1.
    SearchPage() {
        m_dir.WriteFile(PropertyTable::kFileName,
                        EncodePropertyTable(m_fixture.m_lstTerms, m_fixture.m_lstRecords));
        std::vector<FixtureEntry> lstEntries;
        for (const char* pszName : {"Bornite", "Calcite", "Chalcopyrite", "\xC9tainite", "Gypsum",
                                    "Olivinite", "Unknownite"}) {
            lstEntries.push_back({pszName});
        }
        LoadIndex(lstEntries);
    }

    // The same callback serves the sheet and the editors opened from it, so it runs again, nested,
    // while `script` is still at work. The cast tells the two apart: a COrvane32Sheet gets
    // `script`, and another dialog takes a step from the queue.
    void ShowSearch(const std::function<void(QDialog&)>& script) {
        Show(2, [this, script](QDialog& d) {
            if (dynamic_cast<COrvane32Sheet*>(&d) == nullptr) {
                ASSERT_FALSE(m_lstEditors.empty()) << "an editor nobody expected";
                // The step is copied and taken off the queue before it runs, since pop_front
                // destroys the stored one and the next editor must find its own step in front.
                const auto step = m_lstEditors.front();
                m_lstEditors.pop_front();
                step(d);
                return;
            }
            script(d);
        });
    }

    // The user picks item `nItem` and presses Enter.
    static void AddItem(QDialog& d, int nItem) {
        QListWidget* pItems = Control<QListWidget>(d, IDC_SEARCH_ITEMS);
        pItems->setCurrentRow(nItem);
        QTest::keyClick(pItems, Qt::Key_Return);
    }

    static QStringList Parameters(QDialog& d) {
        QStringList lst;
        const auto* pList = Control<QTreeWidget>(d, IDC_SEARCH_PARAMETERS);
        for (int i = 0; i < pList->topLevelItemCount(); ++i) {
            lst.append(pList->topLevelItem(i)->text(0));
        }
        return lst;
    }

    static QListWidget* Results(QDialog& d) { return Control<QListWidget>(d, IDC_SEARCH_RESULTS); }

    static QString Summary(QDialog& d) {
        // The label under the results.
        for (QLabel* pLabel : CurrentPageHost(d)->findChildren<QLabel*>()) {
            // Fits both "1 match" and "4 matches"; without such a label the summary is an empty
            // string.
            if (pLabel->text().contains(QStringLiteral("match"))) {
                return pLabel->text();
            }
        }
        return QString();
    }

    // `nRule` is an index in the rule box: 0 gives "all of" and 3 gives "only" in the parameter
    // text. The edit is cleared first so that nothing is left in front of the typed symbols.
    static void Elements(QDialog& editor, const char* pszSymbols, int nRule) {
        auto& picker = dynamic_cast<ElementPickerDialog&>(editor);
        picker.RuleBox()->setCurrentIndex(nRule);
        picker.SymbolsEdit()->clear();
        QTest::keyClicks(picker.SymbolsEdit(), pszSymbols);
        picker.accept();
    }

    // Types the term into the filter, which makes it the current item, and ticks it with
    // Space.
    static void Tick(QDialog& editor, const QString& strTerm) {
        auto& list = dynamic_cast<TermListDialog&>(editor);
        QTest::keyClicks(list.FilterEdit(), strTerm);
        // `strTerm` has to be the whole text of the item, as the comparison is exact. A mismatch
        // fails the test, but the ticking still goes on.
        EXPECT_EQ(list.List()->currentItem()->text(), strTerm);
        QTest::keyClick(list.List(), Qt::Key_Space);
        list.accept();
    }

    PropertyFixture m_fixture;
    TempDir m_dir;
    ScopedCurrentDir m_cwd{m_dir.Path()};
    // Steps left over mean that an editor never opened, which is why some tests check that this is
    // empty.
    std::deque<std::function<void(QDialog&)>> m_lstEditors;
};

TEST_F(SearchPage, BuildsTheQueryFromTheItemsAndShowsTheChosenResult) {
    m_lstEditors = {[](QDialog& e) { Elements(e, "Cu,S", 0); },
                    [](QDialog& e) { Elements(e, "cu fe s", 3); },
                    [](QDialog& e) { Tick(e, "Tetragonal"); }};
    ShowSearch([&](QDialog& d) {
        EXPECT_EQ(Items(Control<QListWidget>(d, IDC_SEARCH_ITEMS)),
                  (QStringList{"Elements", "Crystal System", "Hardness", "Specific Gravity",
                               "Streak", "Lustre", "Colour"}));
        auto* pSearch = Control<QPushButton>(d, IDC_SEARCH_BUTTON);
        EXPECT_FALSE(pSearch->isEnabled()); // nothing to search for yet
        AddItem(d, CPage3::Elements);
        AddItem(d, CPage3::Elements);
        AddItem(d, CPage3::System);
        EXPECT_TRUE(m_lstEditors.empty());
        // Commas and blanks both separate symbols, and case does not matter. The page lists them
        // by atomic number, S 16, Fe 26, Cu 29, whatever the order typed.
        EXPECT_EQ(Parameters(d), (QStringList{"Elements: all of S, Cu", "Elements: only S, Fe, Cu",
                                              "Crystal system: Tetragonal"}));
        // Alt+S acts only in the active window, and focusWidget() is null until a window has the
        // focus, so the test waits for activation before sending the key.
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        // An access key presses the button the way a click does, a moment later.
        QTRY_COMPARE(Results(d)->count(), 1);
        EXPECT_EQ(Items(Results(d)), QStringList{"Chalcopyrite"});
        EXPECT_EQ(Summary(d), "1 match, 1 with no crystal system given");
        // Pending layout work is finished first, so that the rectangle read for the item is where
        // the list really shows it.
        QApplication::processEvents();
        const QPoint pt = Results(d)->visualItemRect(Results(d)->item(0)).center();
        QTest::mouseClick(Results(d)->viewport(), Qt::LeftButton, {}, pt);
        QTest::mouseDClick(Results(d)->viewport(), Qt::LeftButton, {}, pt);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(m_target.m_lstCalls, (Calls{"clear", "mineral:Chalcopyrite", "clear"}));
    EXPECT_EQ(m_controller.ActiveReportPage(), CPage3::kActivationCode);
}

TEST_F(SearchPage, ParametersAreEditedAndRemovedFromTheKeyboard) {
    m_lstEditors = {
        [](QDialog& e) {
            auto& range = dynamic_cast<RangeEditorDialog&>(e);
            QTest::keyClicks(range.FromEdit(), "3");
            QTest::keyClicks(range.ToEdit(), "3.5");
            range.accept();
        },
        [](QDialog& e) {
            auto& range = dynamic_cast<RangeEditorDialog&>(e);
            EXPECT_EQ(range.FromEdit()->text(), "3");
            EXPECT_EQ(range.ToEdit()->text(), "3.5");
            range.ToEdit()->setText("4");
            range.accept();
        },
        [](QDialog& e) {
            // A range that runs backwards cannot be taken.
            auto& range = dynamic_cast<RangeEditorDialog&>(e);
            // The editor starts from 3-4, so 2 puts the end below the start. Rejecting it must
            // leave the parameter at 3-4.
            range.ToEdit()->setText("2");
            EXPECT_FALSE(
                range.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
            range.reject();
        }};
    ShowSearch([&](QDialog& d) {
        AddItem(d, CPage3::Hardness);
        EXPECT_EQ(Parameters(d), QStringList{"Hardness: 3-3.5"});
        auto* pParameters = Control<QTreeWidget>(d, IDC_SEARCH_PARAMETERS);
        // No row is selected here: Enter has to act on the one parameter just added, and Delete
        // below likewise.
        QTest::keyClick(pParameters, Qt::Key_Return);
        EXPECT_EQ(Parameters(d), QStringList{"Hardness: 3-4"});
        // Adding the item again edits the one there is.
        AddItem(d, CPage3::Hardness);
        EXPECT_EQ(Parameters(d), QStringList{"Hardness: 3-4"});
        QTest::keyClick(pParameters, Qt::Key_Delete);
        EXPECT_TRUE(Parameters(d).isEmpty());
        EXPECT_FALSE(Control<QPushButton>(d, IDC_SEARCH_BUTTON)->isEnabled());
    });
    EXPECT_TRUE(m_lstEditors.empty());
}

TEST_F(SearchPage, KeepsItsQueryAndResultsForTheRunAndOkShowsTheSelectedOne) {
    m_lstEditors = {[](QDialog& e) { Tick(e, "white"); }};
    ShowSearch([&](QDialog& d) {
        AddItem(d, CPage3::Streak);
        Control<QPushButton>(d, IDC_SEARCH_BUTTON)->click();
        EXPECT_EQ(Items(Results(d)), (QStringList{"Calcite", QString::fromLatin1("\xC9tainite"),
                                                  "Gypsum", "Olivinite"}));
        EXPECT_EQ(Summary(d), "4 matches, 1 with no streak given");
        d.reject();
    });
    EXPECT_EQ(m_target.m_lstCalls, Calls{});
    // The second sheet comes from the same controller and no editor step is left, so the query and
    // its results must come back without an editor opening.
    ShowSearch([&](QDialog& d) {
        EXPECT_EQ(Parameters(d), QStringList{"Streak: white"});
        EXPECT_EQ(Results(d)->count(), 4);
        EXPECT_EQ(Summary(d), "4 matches, 1 with no streak given");
        // Row 2 is Gypsum, after Calcite in row 0 and Étainite in row 1.
        Results(d)->setCurrentRow(2);
        d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(m_target.m_lstCalls, (Calls{"clear", "mineral:Gypsum", "clear"}));
}

TEST_F(SearchPage, SimilarListsTheBestFitsFirstWithTheirScore) {
    m_lstEditors = {[](QDialog& e) {
                        auto& range = dynamic_cast<RangeEditorDialog&>(e);
                        QTest::keyClicks(range.FromEdit(), "3");
                        QTest::keyClicks(range.ToEdit(), "3.5");
                        range.accept();
                    },
                    [](QDialog& e) { Tick(e, "vitreous"); }};
    ShowSearch([&](QDialog& d) {
        AddItem(d, CPage3::Hardness);
        AddItem(d, CPage3::Lustre);
        d.findChild<QCheckBox*>()->click();
        Control<QPushButton>(d, IDC_SEARCH_BUTTON)->click();
        const QStringList lstResults = Items(Results(d));
        ASSERT_GE(lstResults.size(), 3);
        // The index has Calcite before Étainite, so this order comes from the score. The score is
        // part of the item text, behind two blanks.
        EXPECT_EQ(lstResults[0], QString::fromLatin1("\xC9tainite  (100%)"));
        EXPECT_TRUE(lstResults[1].startsWith("Calcite  (")) << lstResults[1].toStdString();
        // OK shows the name, not the score.
        Results(d)->setCurrentRow(1);
        d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(m_target.m_lstCalls, (Calls{"clear", "mineral:Calcite", "clear"}));
}

TEST_F(SearchPage, WithoutThePropertyTableTheSearchSaysWhy) {
    // The constructor has already written the table, so it is taken away before the sheet opens.
    std::filesystem::remove(m_dir.Path() / PropertyTable::kFileName);
    m_lstEditors = {[](QDialog& e) { Elements(e, "O", 2); }};
    ShowSearch([&](QDialog& d) {
        AddItem(d, CPage3::Elements);
        Control<QPushButton>(d, IDC_SEARCH_BUTTON)->click();
        EXPECT_EQ(Results(d)->count(), 0);
    });
    EXPECT_EQ(m_messages.Texts(),
              std::vector<QString>{"The search needs the property table of the database: cannot "
                                   "open the property table winorv32.prp."});
}

} // namespace
