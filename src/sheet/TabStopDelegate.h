#pragma once

#include <QStyledItemDelegate>

#include <vector>

// Draws an item's text with tabs expanded to the default tab stops of a list box. A number
// padded with blanks after the last tab ("%8ld") is right-aligned in a field as wide as that
// many digits, so columns of numbers line up although a blank is narrower than a digit.
class TabStopDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit TabStopDelegate(QObject* pParent = nullptr);

    void paint(QPainter* pPainter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static qreal TabStopDistance(const QFontMetrics& metrics);

    struct TextRun {
        qreal m_rX = 0; // from the left of the text area
        qreal m_rWidth = 0;
        QString m_strText;
        bool m_bRightAligned = false;
    };
    static std::vector<TextRun> LayOut(const QString& strText, const QFontMetrics& metrics);
};
