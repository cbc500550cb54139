#pragma once

#include <QStyledItemDelegate>

// Draws an item's text with tabs expanded to the default tab stops of a list box.
class TabStopDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit TabStopDelegate(QObject* pParent = nullptr);

    void paint(QPainter* pPainter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static qreal TabStopDistance(const QFontMetrics& metrics);
};
