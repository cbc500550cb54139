/*
 * Drives the Localities page through its real widgets, against a fixture database in a temporary
 * directory. A test first adds localities, then runs a script on the open dialog that sets a name
 * part, builds the list and reads the tree view's model. The outcome is judged from the model's
 * rows, from the calls recorded in m_target and from the messages recorded in m_messages. Entries
 * must be added before the list is built, because the tree is made from the index at that moment.
 */
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include "FixtureDatabase.h"
#include "SheetTestSupport.h"
#include "TempDir.h"
#include "resourceids/ResourceIds.h"
#include "sheet/LocalityTreeModel.h"

namespace {

class LocalitiesPage : public SheetTest {
protected:
    LocalitiesPage() : m_db(m_dir), m_cwd(m_dir.Path()) {}

    // Builds the tree for `szNamePart` on the Localities page; returns it as indented lines.
    QStringList BuildTree(const char* szNamePart) {
        // Filled by the script through a reference, so the result depends on Show running the
        // script before it returns.
        QStringList lstLines;
        Show(1, [&](QDialog& d) {
            Control<QLineEdit>(d, IDC_LOCALITY_NAME_PART)->setText(QString::fromUtf8(szNamePart));
            Control<QPushButton>(d, IDC_BUILD_LIST)->click();
            auto* pModel =
                qobject_cast<LocalityTreeModel*>(Control<QTreeView>(d, IDC_LOCALITY_TREE)->model());
            // A failed ASSERT leaves only the script, not BuildTree, which then returns an empty
            // list.
            ASSERT_NE(pModel, nullptr);
            // A std::function rather than auto, because the lambda has to call itself by name.
            std::function<void(const QModelIndex&, int)> dump = [&](const QModelIndex& parent,
                                                                    int nDepth) {
                for (int i = 0; i < pModel->rowCount(parent); ++i) {
                    const QModelIndex index = pModel->index(i, 0, parent);
                    EXPECT_EQ(pModel->parent(index), parent);
                    EXPECT_FALSE(index.data(Qt::DecorationRole).value<QIcon>().isNull());
                    // Two blanks per level, then text and image number: Otavi at depth 1 with
                    // image 1 becomes "  Otavi/1".
                    lstLines.append(QString(nDepth * 2, u' ') + index.data().toString() + "/" +
                                    QString::number(pModel->ImageOf(index)));
                    dump(index, nDepth + 1);
                }
            };
            dump(QModelIndex(), 0);
        });
        return lstLines;
    }

    // Must stay the first member: the other two are constructed from it, and reverse destruction
    // keeps it alive until both are gone.
    TempDir m_dir;
    FixtureDatabase m_db;
    ScopedCurrentDir m_cwd;
};

TEST_F(LocalitiesPage, BuildsTheTreeFromTheLocalityIndex) {
    m_db.AddLocality("Namibia, Otavi, Tsumeb", "Dioptase");
    m_db.AddLocality("Namibia, Otavi, Tsumeb", "Mimetite");
    m_db.AddLocality("Namibia, Otavi, Kombat", "Cuprite", true);
    m_db.AddLocality("Germany, Saxony, Freiberg", "Argentite");
    // The index holds é as the single byte E9, while the expected strings spell out México, so the
    // text conversion is covered too.
    m_db.AddLocality("M\xE9xico, Sonora", "Wulfenite");

    // Kombat, added with true, comes back under its own "?Namibia" node. Tsumeb was added for two
    // minerals but gives one node.
    EXPECT_EQ(BuildTree("Namibia"), (QStringList{"?Namibia/0", "  Otavi/1", "    Kombat/2",
                                                 "Namibia/0", "  Otavi/1", "    Tsumeb/2"}));
    EXPECT_EQ(BuildTree(""), (QStringList{"?Namibia/0", "  Otavi/1", "    Kombat/2", "Germany/0",
                                          "  Saxony/1", "    Freiberg/2", "México/0", "  Sonora/2",
                                          "Namibia/0", "  Otavi/1", "    Tsumeb/2"}));
    // The name part is matched against the place read from its last part back: "México, Sonora"
    // becomes "Sonora, México", which contains this text when case is ignored.
    EXPECT_EQ(BuildTree("sonora, méx"), (QStringList{"México/0", "  Sonora/2"}));
    EXPECT_TRUE(m_messages.m_lstShown.empty());
}

TEST_F(LocalitiesPage, EnterInTheNamePartBuildsTheListAndLeavesTheSheetOpen) {
    m_db.AddLocality("Namibia, Otavi, Tsumeb", "Dioptase");
    m_db.AddLocality("Germany, Saxony, Freiberg", "Argentite");
    Show(1, [&](QDialog& d) {
        auto* pNamePart = Control<QLineEdit>(d, IDC_LOCALITY_NAME_PART);
        pNamePart->setText("saxony");
        // Return in a dialog normally presses the default button, here OK. The edit has to use the
        // key up itself, or the sheet would close and m_target would receive calls.
        QTest::keyClick(pNamePart, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        QAbstractItemModel* pModel = Control<QTreeView>(d, IDC_LOCALITY_TREE)->model();
        ASSERT_EQ(pModel->rowCount(), 1);
        EXPECT_EQ(pModel->index(0, 0).data().toString(), "Germany");
    });
    EXPECT_TRUE(m_target.m_lstCalls.empty());
}

// A double-click on a place shows the locality report for its full name, as F3 would.
TEST_F(LocalitiesPage, ADoubleClickOnAPlaceShowsItsLocalityReport) {
    m_db.AddLocality("Namibia, Otavi, Tsumeb", "Dioptase");
    m_db.AddLocality("Namibia, Otavi, Kombat", "Cuprite", true);
    // The name part is empty, so row 0 is ?Namibia and row 1 is Namibia. {1, 0, 0} therefore leads
    // to Tsumeb, {0, 0, 0} to Kombat, whose report name carries no question mark, and {1, 0} stops
    // at Otavi.
    const struct {
        std::vector<int> lstPath; // rows from the top level down
        const char* pszCall;
    } cases[] = {{{1, 0, 0}, "locality:Tsumeb, Otavi, Namibia"},
                 {{0, 0, 0}, "locality:Kombat, Otavi, Namibia"},
                 {{1, 0}, "locality:Otavi, Namibia"}};
    for (const auto& c : cases) {
        m_target.m_lstCalls.clear();
        Show(1, [&](QDialog& d) {
            auto* pNamePart = Control<QLineEdit>(d, IDC_LOCALITY_NAME_PART);
            QTest::keyClick(pNamePart, Qt::Key_Return);
            auto* pTree = Control<QTreeView>(d, IDC_LOCALITY_TREE);
            pTree->expandAll();
            // An invalid index stands for the root, so the first step looks among the top-level
            // rows.
            QModelIndex at;
            for (int nRow : c.lstPath) {
                at = pTree->model()->index(nRow, 0, at);
            }
            ASSERT_TRUE(at.isValid());
            // Emitted by hand, so the test does not depend on where the row is drawn.
            emit pTree->doubleClicked(at);
        });
        EXPECT_EQ(m_target.m_lstCalls, (std::vector<std::string>{"clear", c.pszCall, "clear"}));
    }
}

TEST_F(LocalitiesPage, TheTreeStartsEmptyAtEveryShowing) {
    m_db.AddLocality("Namibia, Otavi, Tsumeb", "Dioptase");
    // Fills the tree once; without this the empty tree below would prove nothing about a second
    // showing.
    BuildTree("");
    Show(1, [&](QDialog& d) {
        EXPECT_EQ(Control<QTreeView>(d, IDC_LOCALITY_TREE)->model()->rowCount(), 0);
    });
}

TEST_F(LocalitiesPage, AMissingLocalityIndexIsReported) {
    // No locality was added, so opening the index fails: the tree stays empty and one warning
    // appears.
    EXPECT_TRUE(BuildTree("Namibia").isEmpty());
    ASSERT_EQ(m_messages.m_lstShown.size(), 1u);
    EXPECT_EQ(m_messages.m_lstShown[0].m_strText, "Cannot open global locality index (global.loc)");
    EXPECT_EQ(m_messages.m_lstShown[0].m_strCaption, "Error!");
    EXPECT_EQ(m_messages.m_lstShown[0].m_nIcon, QMessageBox::Warning);
}

TEST_F(LocalitiesPage, TheCombosAreDisabledAndSorted) {
    Show(1, [&](QDialog& d) {
        auto* pType = Control<QComboBox>(d, IDC_SEARCH_TYPE);
        auto* pRegion = Control<QComboBox>(d, IDC_REGION);
        EXPECT_FALSE(pType->isEnabled());
        EXPECT_FALSE(pRegion->isEnabled());
        EXPECT_EQ(Items(pType),
                  (QStringList{"Localities only", "Locations by Mineral", "Minerals by Location"}));
        EXPECT_EQ(pType->currentIndex(), 0);
        const QStringList lstRegions = Items(pRegion);
        // The count includes "<Everywhere>" at position 0, which is why the countries are read
        // from position 1. Its "<" sorts before letters, so the whole list can be compared with
        // its sorted copy.
        EXPECT_EQ(lstRegions.size(), 53);
        EXPECT_EQ(pRegion->currentText(), "<Everywhere>");
        EXPECT_EQ(lstRegions.mid(1, 3), (QStringList{"Afghanistan", "Argentina", "Australia"}));
        EXPECT_EQ(lstRegions.back(), "Zimbabwe");
        QStringList lstSorted = lstRegions;
        lstSorted.sort(Qt::CaseInsensitive);
        EXPECT_EQ(lstRegions, lstSorted);
    });
}

} // namespace
