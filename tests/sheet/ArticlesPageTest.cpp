/*
 * Drives the article list, page 3 of the dialog, with simulated mouse and key events. The fixture
 * fills a temporary folder and makes it the current directory, because articles are opened by a
 * path relative to it, such as Articles/amber.rtf. Show runs a callback on the open dialog, and
 * tests then compare the calls recorded in m_target to see whether an article was opened. The last
 * test builds the page by itself, without the fixture.
 */
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>

#include <filesystem>

#include "SheetTestSupport.h"
#include "TempDir.h"
#include "resourceids/ResourceIds.h"
#include "sheet/CPage4.h"

namespace {

class ArticlesPage : public SheetTest {
protected:
    ArticlesPage() : m_cwd(m_dir.Path()) {
        // Only the first three belong in the list. The rest are decoys: a different extension,
        // .rtf in the middle of a name and, below, a directory whose name ends in .rtf.
        for (const char* szFile :
             {"Articles/Gold Rush.rtf", "Articles/amber.rtf", "Articles/Beryl.rtf",
              "Articles/notes.txt", "Articles/Old.rtf.bak"}) {
            m_dir.WriteFile(szFile, "{\\rtf1 x}");
        }
        std::filesystem::create_directories(m_dir.Path() / "Articles" / "Folder.rtf");
    }

    QListWidget* List(QDialog& d) { return Control<QListWidget>(d, IDC_ARTICLE_LIST); }

    static void Click(QListWidget* pList, int nRow, bool bDouble = false) {
        // Pending events go first so that the list is laid out; otherwise visualItemRect could
        // give an outdated rectangle and the click would miss its row.
        QApplication::processEvents();
        const QPoint pt = pList->visualItemRect(pList->item(nRow)).center();
        QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, pt);
        if (bDouble) {
            QTest::mouseDClick(pList->viewport(), Qt::LeftButton, {}, pt);
        }
    }

    static void PressOk(QDialog& d) {
        d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    }

    // Must stay declared before m_cwd, which is built from its path and is destroyed first.
    TempDir m_dir;
    ScopedCurrentDir m_cwd;
};

TEST_F(ArticlesPage, ListsTheArticlesByNameInOrder) {
    Show(3, [&](QDialog& d) {
        // The order ignores case: by character code, amber would come last.
        EXPECT_EQ(Items(List(d)), (QStringList{"amber", "Beryl", "Gold Rush"}));
        EXPECT_FALSE(List(d)->item(0)->icon().isNull());
        EXPECT_EQ(Control<QComboBox>(d, IDC_LIST_STYLE)->currentText(), "List");
        EXPECT_EQ(List(d)->viewMode(), QListView::ListMode);
        EXPECT_EQ(List(d)->flow(), QListView::TopToBottom);
    });
}

TEST_F(ArticlesPage, AClickChoosesAndOkOpensTheArticle) {
    Show(3, [&](QDialog& d) {
        Click(List(d), 2);
        PressOk(d);
    });
    EXPECT_EQ(m_target.m_lstCalls, (Calls{"clear", "open:Articles/Gold Rush.rtf", "clear"}));
}

TEST_F(ArticlesPage, ADoubleClickOpensAtOnce) {
    Show(3, [&](QDialog& d) {
        Click(List(d), 1, true);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(m_target.m_lstCalls, (Calls{"clear", "open:Articles/Beryl.rtf", "clear"}));
}

TEST_F(ArticlesPage, OkWithNothingSelectedOpensNothing) {
    Show(3, [&](QDialog& d) { PressOk(d); });
    EXPECT_TRUE(m_target.m_lstCalls.empty());
}

TEST_F(ArticlesPage, OnlyAClickTakesTheNameAndItIsRememberedAcrossShowings) {
    Show(3, [&](QDialog& d) {
        Click(List(d), 0);
        // The key moves the current row to Beryl, yet OK opens amber, the row last clicked.
        QTest::keyClick(List(d), Qt::Key_Down);
        EXPECT_EQ(List(d)->currentRow(), 1);
        PressOk(d);
    });
    EXPECT_EQ(m_target.m_lstCalls, (Calls{"clear", "open:Articles/amber.rtf", "clear"}));

    m_target.m_lstCalls.clear();
    Show(3, [&](QDialog& d) {
        List(d)->setCurrentRow(2);
        PressOk(d);
    });
    EXPECT_EQ(m_target.m_lstCalls, (Calls{"clear", "open:Articles/amber.rtf", "clear"}));
}

// A current row alone is not a choice: both clear calls are made, but no open comes between them.
// With nothing selected, OK makes no call at all.
TEST_F(ArticlesPage, AnItemSelectedButNeverClickedOpensNothing) {
    Show(3, [&](QDialog& d) {
        List(d)->setCurrentRow(0);
        PressOk(d);
    });
    EXPECT_EQ(m_target.m_lstCalls, (Calls{"clear", "clear"}));
}

TEST_F(ArticlesPage, TheStyleComboSwitchesOnlyTheViewMode) {
    Show(3, [&](QDialog& d) {
        auto* pStyle = Control<QComboBox>(d, IDC_LIST_STYLE);
        Click(List(d), 1);
        struct Case {
            int nItem;
            QListView::ViewMode nMode;
            int nIconSize;
        };
        for (const Case c : {Case{0, QListView::IconMode, 32}, Case{1, QListView::ListMode, 16},
                             Case{2, QListView::ListMode, 16}}) {
            pStyle->setCurrentIndex(c.nItem);
            // Qt emits activated only when the user picks an item, not from setCurrentIndex, so
            // the test has to emit it.
            emit pStyle->activated(c.nItem);
            EXPECT_EQ(List(d)->viewMode(), c.nMode) << c.nItem;
            EXPECT_EQ(List(d)->iconSize(), QSize(c.nIconSize, c.nIconSize)) << c.nItem;
            // Only the large icons stand on a grid.
            EXPECT_EQ(List(d)->gridSize().isValid(), c.nItem == 0) << c.nItem;
            EXPECT_EQ(List(d)->count(), 3);
            EXPECT_EQ(List(d)->currentRow(), 1);
        }
        EXPECT_EQ(List(d)->flow(), QListView::TopToBottom);
    });
    EXPECT_EQ(m_controller.Articles()->m_szArticle, "Beryl");
}

TEST(ArticlesPageWithoutFolder, ListsNothing) {
    EnsureApplication();
    TempDir dir;
    ScopedCurrentDir cwd(dir.Path());
    int nActive = 0;
    CPage4 page(nActive);
    QWidget host;
    page.Create(&host, nullptr);
    EXPECT_EQ(FindControl<QListWidget>(&host, IDC_ARTICLE_LIST)->count(), 0);
    // Called while host, the parent widget, still exists; host is declared after page and so is
    // destroyed before it.
    page.Destroy();
}

} // namespace
