/*
 * Works the Minerals page as a user would, setting its edits, boxes and range list and then
 * reading the names it lists. The index and the settings have to be in place before the page is
 * shown, because opening it fills the list from them. A text set by code is applied only by a
 * further step, such as leaving the edit, pressing Enter or choosing a range. Results are read
 * from the controls while the dialog is open, and from the settings, the page object and the
 * recorded calls once it has closed.
 */
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>

#include "SheetTestSupport.h"
#include "resourceids/ResourceIds.h"
#include "sheet/CPage1.h"

namespace {

class MineralsPage : public SheetTest {
protected:
    // The first showing of the Minerals page, with `script` run on its controls.
    void ShowMinerals(const std::function<void(QDialog&)>& script) { Show(0, script); }

    // The accessors look their control up anew on every call, so no pointer is kept from one
    // showing to the next.
    QListWidget* List(QDialog& d) { return Control<QListWidget>(d, IDC_MINERAL_LIST); }
    QComboBox* Ranges(QDialog& d) { return Control<QComboBox>(d, IDC_RANGE); }
    QLineEdit* Pattern(QDialog& d) { return Control<QLineEdit>(d, IDC_PATTERN); }
    QLineEdit* Count(QDialog& d) { return Control<QLineEdit>(d, IDC_ITEMS_SHOWN); }
    QLineEdit* Name(QDialog& d) { return Control<QLineEdit>(d, IDC_MINERAL_NAME); }
};

TEST_F(MineralsPage, CutsTheMatchesIntoRangesAndShowsTheFirst) {
    // At 500 names a range, 1200 entries make two full ranges and a last one of 200.
    LoadIndex(NumberedEntries("M", 1200));
    ShowMinerals([&](QDialog& d) {
        EXPECT_EQ(Items(Ranges(d)),
                  (QStringList{"M0000 to M0499", "M0500 to M0999", "M1000 to M1199"}));
        EXPECT_EQ(Ranges(d)->currentIndex(), 0);
        const QStringList lstNames = Items(List(d));
        ASSERT_EQ(lstNames.size(), 500);
        EXPECT_EQ(lstNames.front(), "M0000");
        EXPECT_EQ(lstNames.back(), "M0499");

        Ranges(d)->setCurrentIndex(2);
        // Setting the index by code does not emit activated, the signal Qt reserves for a choice
        // by the user, so the test sends it.
        emit Ranges(d)->activated(2);
        EXPECT_EQ(List(d)->count(), 200);
        EXPECT_EQ(List(d)->item(0)->text(), "M1000");
    });
}

TEST_F(MineralsPage, AnExactMultipleOfTheRangeSizeAddsNoEmptyRange) {
    auto lstEntries = NumberedEntries("A", 1000);
    // Thirty synonyms follow the 1000 names. With synonyms hidden they must not open a third
    // range, although the index goes on after A0999.
    for (const FixtureEntry& e : NumberedEntries("Z", 30, true, true)) {
        lstEntries.push_back(e);
    }
    LoadIndex(lstEntries);
    m_settings.m_bShowSyns = 0;
    ShowMinerals([&](QDialog& d) {
        EXPECT_EQ(Items(Ranges(d)), (QStringList{"A0000 to A0499", "A0500 to A0999"}));
    });
}

TEST_F(MineralsPage, ARangeIsListedFromItsStoredStartWithTheFiltersAsTheyAreNow) {
    LoadIndex({{"Albite"}, {"Almandine"}, {"Apatite"}, {"Barite"}, {"Beryl"}, {"Calcite"}});
    m_settings.m_nMinsPerList = 20;
    ShowMinerals([&](QDialog& d) {
        Pattern(d)->setText("*ite"); // not applied yet: the edit keeps the focus
        // Lists again from the range's stored start, Albite, with the pattern now in the edit.
        // Almandine and Beryl drop out, while the range list has not been rebuilt.
        emit Ranges(d)->activated(0);
        EXPECT_EQ(Items(List(d)), (QStringList{"Albite", "Apatite", "Barite", "Calcite"}));
    });
}

TEST_F(MineralsPage, APatternMatchingNothingOffersOnlyTheNothingItem) {
    LoadIndex({{"Quartz"}, {"Calcite"}});
    ShowMinerals([&](QDialog& d) {
        Pattern(d)->setText("xyz*");
        LeaveControl(Pattern(d));
        EXPECT_EQ(List(d)->count(), 0);
        EXPECT_EQ(Items(Ranges(d)), QStringList{"Nothing matching pattern"});
        // The placeholder has no range behind it, so choosing it must leave the list empty.
        emit Ranges(d)->activated(0);
        EXPECT_EQ(List(d)->count(), 0);

        struct Case {
            const char* szPattern;
            QStringList lstExpected;
        };
        // An empty pattern lets everything through, case is ignored, and a pattern has to cover
        // the whole name: "q?" means two characters and so misses Quartz. Names come in index
        // order, here Quartz before Calcite.
        const Case cases[] = {
            {"", {"Quartz", "Calcite"}}, {"*ITE", {"Calcite"}}, {"q?", {}}, {"q?artz", {"Quartz"}}};
        for (const Case& c : cases) {
            Pattern(d)->setText(c.szPattern);
            LeaveControl(Pattern(d));
            EXPECT_EQ(Items(List(d)), c.lstExpected) << c.szPattern;
        }
    });
}

// Typing in the pattern filters once typing pauses, with the focus still in the edit.
TEST_F(MineralsPage, ThePatternFiltersAsTheUserTypes) {
    LoadIndex({{"Quartz"}, {"Calcite"}, {"Celestine"}});
    ShowMinerals([&](QDialog& d) {
        Pattern(d)->setFocus();
        // Selects the old pattern so that the typed keys replace it.
        Pattern(d)->selectAll();
        QTest::keyClicks(Pattern(d), "c*");
        EXPECT_EQ(Items(List(d)), (QStringList{"Quartz", "Calcite", "Celestine"})); // not yet
        auto listed = [&](const QStringList& names) {
            // Returns as soon as the names match; the limit of ten pauses leaves room for a slow
            // machine.
            return QTest::qWaitFor([&] { return Items(List(d)) == names; },
                                   10 * CPage1::kPatternPauseMs);
        };
        EXPECT_TRUE(listed({"Calcite", "Celestine"}));
        // Typed after the "c*" already there, this makes "c*ite", which drops Celestine.
        QTest::keyClicks(Pattern(d), "ite");
        EXPECT_TRUE(listed({"Calcite"}));
    });
}

TEST_F(MineralsPage, TheCountEditIsValidatedClampedAndStored) {
    LoadIndex(NumberedEntries("M", 1200));
    struct Case {
        const char* szTyped;
        const char* szMessage; // null: no message
        int nStored;
        int nListed;
    };
    // 22 and 24 are accepted without a message and stored as 25. 20000 is reported and brought
    // down to 10000, which lists all 1200 entries. Empty text is reported and leaves the 500 set
    // before the case.
    const Case cases[] = {
        {"22", nullptr, 25, 25},
        {"24", nullptr, 25, 25},
        {"10000", nullptr, 10000, 1200},
        {"20000", "Please enter an integer between 20 and 10000.", 10000, 1200},
        {"5", "Please enter an integer between 20 and 10000.", 25, 25},
        {"", "Please enter an integer.", 500, 500},
    };
    for (const Case& c : cases) {
        // Settings and messages outlive a showing, so both are reset for each case; the empty text
        // depends on finding 500 here.
        m_settings.m_nMinsPerList = 500;
        m_messages.m_lstShown.clear();
        ShowMinerals([&](QDialog& d) {
            Count(d)->setText(c.szTyped);
            LeaveControl(Count(d));
            EXPECT_EQ(List(d)->count(), c.nListed) << c.szTyped;
        });
        EXPECT_EQ(m_settings.m_nMinsPerList, c.nStored) << c.szTyped;
        if (c.szMessage == nullptr) {
            EXPECT_TRUE(m_messages.m_lstShown.empty()) << c.szTyped;
        } else {
            // Stops the test before element 0 is read from a list that might be empty.
            ASSERT_EQ(m_messages.m_lstShown.size(), 1u) << c.szTyped;
            EXPECT_EQ(m_messages.m_lstShown[0].m_strText, c.szMessage);
            EXPECT_EQ(m_messages.m_lstShown[0].m_strCaption, "Orvane32");
        }
    }
}

TEST_F(MineralsPage, TheStoredCountIsBroughtIntoTheValidRangeOnOpening) {
    LoadIndex(NumberedEntries("M", 100));
    struct Case {
        int nSetting;
        int nShown;
    };
    // Opening only limits the stored value to 20 through 10000: 7 becomes 20 and 50000 becomes
    // 10000, but 21 stays 21, unlike a typed count.
    for (const Case c : {Case{7, 20}, Case{20, 20}, Case{21, 21}, Case{50000, 10000}}) {
        m_settings.m_nMinsPerList = c.nSetting;
        ShowMinerals([&](QDialog& d) {
            EXPECT_EQ(Count(d)->text(), QString::number(c.nShown));
            // The index has 100 entries, which caps the list when the count is 10000.
            EXPECT_EQ(List(d)->count(), std::min(c.nShown, 100));
        });
        EXPECT_EQ(m_controller.Minerals()->m_nItemsShown, c.nShown);
    }
}

TEST_F(MineralsPage, ClearedBoxesHideSynonymsAndVarietiesEvenWhenNamedExactly) {
    // The flags are accepted and synonym: Amethyst is a variety because it is not accepted,
    // Bergkristall an accepted synonym, and Quartz keeps the defaults.
    LoadIndex({{"Amethyst", false, false}, {"Bergkristall", true, true}, {"Quartz"}});
    m_settings.m_bShowVars = 0;
    m_settings.m_bShowSyns = 0;
    ShowMinerals([&](QDialog& d) {
        auto* pVars = Control<QCheckBox>(d, IDC_SHOW_VARIETIES);
        auto* pSyns = Control<QCheckBox>(d, IDC_SHOW_SYNONYMS);
        EXPECT_FALSE(pVars->isChecked());
        EXPECT_FALSE(pSyns->isChecked());
        EXPECT_EQ(Items(List(d)), QStringList{"Quartz"});
        for (const char* szName : {"Amethyst", "Bergkristall"}) {
            Pattern(d)->setText(szName);
            LeaveControl(Pattern(d));
            EXPECT_EQ(List(d)->count(), 0) << szName;
        }

        // A click stores the box at once and lists again.
        Pattern(d)->setText("*");
        // Listing again also picks up the "*" set just before, although the pattern edit was never
        // left.
        pVars->click();
        EXPECT_EQ(m_settings.m_bShowVars, 1);
        EXPECT_EQ(Items(List(d)), (QStringList{"Amethyst", "Quartz"}));
        pSyns->click();
        EXPECT_EQ(m_settings.m_bShowSyns, 1);
        EXPECT_EQ(List(d)->count(), 3);
    });
}

TEST_F(MineralsPage, EnterInTheNameEditShowsTheTypedMineral) {
    LoadIndex({{"Calcite"}, {"Quartz"}});
    ShowMinerals([&](QDialog& d) {
        // The pattern and count edits keep Enter and apply their text at once.
        Pattern(d)->setText("q*");
        QTest::keyClick(Pattern(d), Qt::Key_Return);
        EXPECT_EQ(Items(List(d)), QStringList{"Quartz"});
        Count(d)->setText("22");
        // The keypad's Enter is a different key code from Return, and both have to be handled.
        QTest::keyClick(Count(d), Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(m_settings.m_nMinsPerList, 25);
        ASSERT_TRUE(d.isVisible());
        // Leading blanks and case are ignored in the lookup; the report is asked for under the
        // index's own spelling, Quartz.
        Name(d)->setText("  qUARTZ");
        QTest::keyClick(Name(d), Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(m_target.m_lstCalls, (Calls{"clear", "mineral:Quartz", "clear"}));
}

TEST_F(MineralsPage, SelectingANameFillsTheEditAndADoubleClickShowsIt) {
    LoadIndex({{"Calcite"}, {"Quartz"}});
    ShowMinerals([&](QDialog& d) {
        QListWidget* pList = List(d);
        pList->setCurrentRow(0);
        EXPECT_EQ(Name(d)->text(), "Calcite");
        // Lets pending layout work finish, so that the rectangle asked for next is where the row
        // really is.
        QApplication::processEvents();
        const QRect rc = pList->visualItemRect(pList->item(1));
        // The click selects the row before the double-click arrives, as with a real mouse.
        QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, rc.center());
        QTest::mouseDClick(pList->viewport(), Qt::LeftButton, {}, rc.center());
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(m_target.m_lstCalls, (Calls{"clear", "mineral:Quartz", "clear"}));
    // The page object outlives the dialog but keeps no ranges after closing.
    EXPECT_TRUE(m_controller.Minerals()->Ranges().empty());
}

TEST_F(MineralsPage, ANameNotInTheIndexShowsNothing) {
    LoadIndex({{"Quartz"}});
    ShowMinerals([&](QDialog& d) {
        Name(d)->setText("Unobtainium");
        d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    // OK still makes both "clear" calls, but an unknown name puts no report between them.
    EXPECT_EQ(m_target.m_lstCalls, (Calls{"clear", "clear"}));
}

TEST_F(MineralsPage, ASecondShowingStartsWithTheValuesOfTheFirst) {
    LoadIndex({{"Calcite"}, {"Quartz"}, {"Quartzite"}});
    ShowMinerals([&](QDialog& d) {
        Pattern(d)->setText("Q*");
        Count(d)->setText("30");
        LeaveControl(Count(d));
        Name(d)->setText("Quartz");
        d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    // The page object carries the values over, and its pattern already applies to the first fill,
    // so Calcite is not listed.
    ShowMinerals([&](QDialog& d) {
        EXPECT_EQ(Pattern(d)->text(), "Q*");
        EXPECT_EQ(Count(d)->text(), "30");
        EXPECT_EQ(Name(d)->text(), "Quartz");
        EXPECT_EQ(Items(List(d)), (QStringList{"Quartz", "Quartzite"}));
    });
}

TEST_F(MineralsPage, CancelDoesNothingAndLeavesTheValues) {
    LoadIndex({{"Quartz"}});
    ShowMinerals([&](QDialog& d) {
        Name(d)->setText("Quartz");
        d.reject();
    });
    EXPECT_TRUE(m_target.m_lstCalls.empty());
    // The edit's text reaches the page object only when the sheet is accepted or the page is left;
    // rejecting must not copy it.
    EXPECT_EQ(m_controller.Minerals()->m_strMineral, "");
}

TEST_F(MineralsPage, TheLocalityOptionsAreShownButInert) {
    LoadIndex({{"Quartz"}});
    ShowMinerals([&](QDialog& d) {
        auto* pShowLocalities = Control<QCheckBox>(d, IDC_SHOW_LOCALITIES_IN_REPORT);
        auto* pOrder = Control<QComboBox>(d, IDC_LOCALITY_ORDER);
        EXPECT_FALSE(pShowLocalities->isEnabled());
        EXPECT_FALSE(pShowLocalities->isChecked());
        EXPECT_FALSE(pOrder->isEnabled());
        EXPECT_EQ(Items(pOrder), (QStringList{"Alphabetical Order", "UK First", "USA First"}));
        // The three orders are in the list, but none is selected, so the box shows no text.
        EXPECT_EQ(pOrder->currentIndex(), -1);
        EXPECT_EQ(pOrder->currentText(), "");
    });
}

TEST_F(MineralsPage, AnEmptyIndexIsReloadedBeforeTheFill) {
    int nReloads = 0;
    // Stands in for the reload that the page requests when it finds the index empty; filling the
    // index here lets the same opening list Quartz.
    m_reload = [&] {
        ++nReloads;
        LoadIndex({{"Quartz"}});
    };
    ShowMinerals([&](QDialog& d) { EXPECT_EQ(Items(List(d)), QStringList{"Quartz"}); });
    EXPECT_EQ(nReloads, 1);

    m_index.Clear();
    // This reload leaves the index empty. It must be tried once for the showing and then given up,
    // so the total goes from 1 to 2.
    m_reload = [&] { ++nReloads; };
    ShowMinerals(
        [&](QDialog& d) { EXPECT_EQ(Items(Ranges(d)), QStringList{"Nothing matching pattern"}); });
    EXPECT_EQ(nReloads, 2);
}

} // namespace
