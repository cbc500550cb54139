#pragma once

#include <QAbstractItemModel>
#include <QIcon>

#include <array>
#include <memory>

#include "sheet/LocalityTree.h"

// The locality tree as the tree view shows it: the view asks only for the rows it draws,
// so a tree of a few hundred thousand places shows at once.
class LocalityTreeModel final : public QAbstractItemModel {
    Q_OBJECT

public:
    explicit LocalityTreeModel(QObject* pParent = nullptr);
    ~LocalityTreeModel() override;

    void SetTree(std::unique_ptr<LocalityTree> pTree);
    void Clear();
    // The image index (0 globe, 1 diamond, 2 hammers) of the node at `index`, or -1.
    int ImageOf(const QModelIndex& index) const;

    QModelIndex index(int nRow, int nColumn, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int nRole) const override;

private:
    const LocalityTree::Node* NodeOf(const QModelIndex& index) const;

    std::unique_ptr<LocalityTree> m_pTree;
    std::array<QIcon, 3> m_aIcons;
};
