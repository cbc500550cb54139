/*
 * Checks the Qt item model that wraps a LocalityTree, both by reading it back as text and by
 * leaving Qt's model tester attached while trees are swapped. Each tree is built separately and
 * handed over whole through a unique_ptr; the model is then walked from the invalid root index
 * downwards.
 */
#include "sheet/LocalityTreeModel.h"
#include "GuiTestApplication.h"
#include "sheet/LocalityTree.h"

#include <QAbstractItemModelTester>
#include <QIcon>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<LocalityTree> TreeOf(const std::vector<std::string>& lstLocalities) {
    auto pTree = std::make_unique<LocalityTree>();
    for (const std::string& strLocality : lstLocalities) {
        pTree->Enter(strLocality);
    }
    return pTree;
}

// Every index of the model as "text/image" lines indented by depth, checking on the way that
// each child names its parent and row.
void Dump(const LocalityTreeModel& model, const QModelIndex& parent, int nDepth,
          std::vector<std::string>& out) {
    for (int nRow = 0; nRow < model.rowCount(parent); ++nRow) {
        const QModelIndex index = model.index(nRow, 0, parent);
        // Ends only this call of Dump; the callers go on with their next row.
        ASSERT_TRUE(index.isValid());
        EXPECT_EQ(model.parent(index), parent);
        EXPECT_EQ(index.row(), nRow);
        EXPECT_FALSE(index.data(Qt::DecorationRole).value<QIcon>().isNull());
        out.push_back(std::string(static_cast<size_t>(nDepth) * 2, ' ') +
                      index.data().toString().toStdString() + "/" +
                      std::to_string(model.ImageOf(index)));
        Dump(model, index, nDepth + 1, out);
    }
}

// Qt's own checker watches every reset: a broken index, parent or row count stops the run.
TEST(LocalityTreeModel, StaysConsistentThroughEveryTreeItIsGiven) {
    EnsureApplication();
    LocalityTreeModel model;
    // Attached before the first SetTree, so it sees the change from empty to filled as well as the
    // later ones.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.index(0, 0).isValid());

    model.SetTree(TreeOf({"Namibia, Otavi, Tsumeb", "Namibia, Otavi, Kombat",
                          "Germany, Saxony, Freiberg", "M\xE9xico, Sonora"}));
    std::vector<std::string> lines;
    Dump(model, QModelIndex(), 0, lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"Germany/0", "  Saxony/1", "    Freiberg/2",
                                               "México/0", "  Sonora/2", "Namibia/0", "  Otavi/1",
                                               "    Kombat/2", "    Tsumeb/2"}));
    // Only column 0 exists, and the three top-level rows, Germany, México and Namibia, make row 3
    // the first one out of range.
    EXPECT_FALSE(model.index(0, 1).isValid());
    EXPECT_FALSE(model.index(3, 0).isValid());
    // The root is no place and has no image, which -1 expresses.
    EXPECT_EQ(model.ImageOf(QModelIndex()), -1);

    // Replaces a filled tree without clearing it first. Six parts give a single chain of six
    // nodes.
    model.SetTree(TreeOf({"A, B, C, D, E, F"}));
    lines.clear();
    Dump(model, QModelIndex(), 0, lines);
    EXPECT_EQ(lines.size(), 6u);

    model.Clear();
    EXPECT_EQ(model.rowCount(), 0);
}

} // namespace
