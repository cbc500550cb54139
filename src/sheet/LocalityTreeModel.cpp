/*
 * Presents a LocalityTree to Qt's views as a one-column model. Each valid index carries a pointer
 * to its node, and the invalid index stands for the root, which NodeOf resolves for the other
 * methods. Because indexes point straight into the tree, it is replaced only as a whole, inside a
 * model reset.
 */
#include "sheet/LocalityTreeModel.h"

#include <algorithm>

#include "docview/AnsiQString.h"
#include "sheet/SheetPictures.h"

LocalityTreeModel::LocalityTreeModel(QObject* pParent)
    : QAbstractItemModel(pParent), m_pTree(std::make_unique<LocalityTree>()) {
    for (int i = 0; i < 3; ++i) {
        m_aIcons[static_cast<size_t>(i)] = LocalityTreeIcon(i);
    }
}

LocalityTreeModel::~LocalityTreeModel() = default;

void LocalityTreeModel::SetTree(std::unique_ptr<LocalityTree> pTree) {
    // The reset tells views to drop their indexes, whose pointers die with the old tree. The new
    // tree must not be null, as NodeOf reads its root; Clear passes an empty one.
    beginResetModel();
    m_pTree = std::move(pTree);
    endResetModel();
}

void LocalityTreeModel::Clear() {
    SetTree(std::make_unique<LocalityTree>());
}

const LocalityTree::Node* LocalityTreeModel::NodeOf(const QModelIndex& index) const {
    return index.isValid() ? static_cast<const LocalityTree::Node*>(index.internalPointer())
                           : &m_pTree->Root();
}

int LocalityTreeModel::ImageOf(const QModelIndex& index) const {
    return index.isValid() ? NodeOf(index)->m_nImage : -1;
}

QModelIndex LocalityTreeModel::index(int nRow, int nColumn, const QModelIndex& parent) const {
    const LocalityTree::Node* pParent = NodeOf(parent);
    if (nColumn != 0 || nRow < 0 || static_cast<size_t>(nRow) >= pParent->m_lstChildren.size()) {
        return {};
    }
    return createIndex(nRow, 0, pParent->m_lstChildren[static_cast<size_t>(nRow)].get());
}

QModelIndex LocalityTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid()) {
        return {};
    }
    const LocalityTree::Node* pParent = NodeOf(child)->m_pParent;
    // The root is not a row of its own, so top-level nodes report an invalid parent.
    if (pParent == nullptr || pParent == &m_pTree->Root()) {
        return {};
    }
    return createIndex(LocalityTree::RowOf(*pParent), 0, const_cast<LocalityTree::Node*>(pParent));
}

int LocalityTreeModel::rowCount(const QModelIndex& parent) const {
    // By Qt's convention only column 0 has children.
    if (parent.column() > 0) {
        return 0;
    }
    return static_cast<int>(NodeOf(parent)->m_lstChildren.size());
}

int LocalityTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant LocalityTreeModel::data(const QModelIndex& index, int nRole) const {
    if (!index.isValid()) {
        return {};
    }
    const LocalityTree::Node* pNode = NodeOf(index);
    switch (nRole) {
    case Qt::DisplayRole:
        return AnsiToQString(pNode->m_strText);
    case Qt::DecorationRole:
        // The clamp keeps the subscript inside the three icons.
        return m_aIcons[static_cast<size_t>(std::clamp(pNode->m_nImage, 0, 2))];
    default:
        return {};
    }
}
