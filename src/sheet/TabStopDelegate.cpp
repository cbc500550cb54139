#include "sheet/TabStopDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QTextOption>

#include <algorithm>

TabStopDelegate::TabStopDelegate(QObject* pParent) : QStyledItemDelegate(pParent) {}

qreal TabStopDelegate::TabStopDistance(const QFontMetrics& metrics) {
    // A list box's default stops lie every 32 dialog units: eight times the average width
    // of the letters, measured the way dialog units are.
    static const QString s_strLetters =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return 8.0 * metrics.horizontalAdvance(s_strLetters) / s_strLetters.size();
}

void TabStopDelegate::paint(QPainter* pPainter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString strText = opt.text;
    opt.text.clear();
    const QStyle* pStyle = opt.widget != nullptr ? opt.widget->style() : QApplication::style();
    pStyle->drawControl(QStyle::CE_ItemViewItem, &opt, pPainter, opt.widget);

    const QRect rcText = pStyle->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget);
    QTextOption textOption(Qt::AlignLeft | Qt::AlignVCenter);
    textOption.setWrapMode(QTextOption::NoWrap);
    textOption.setTabStopDistance(TabStopDistance(opt.fontMetrics));
    pPainter->save();
    pPainter->setFont(opt.font);
    pPainter->setPen(opt.palette.color(
        opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled, QPalette::Text));
    pPainter->drawText(rcText, strText, textOption);
    pPainter->restore();
}

QSize TabStopDelegate::sizeHint(const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QString strText = index.data(Qt::DisplayRole).toString();
    const int nWidth = option.fontMetrics.horizontalAdvance(
        QString(strText).replace(u'\t', QStringLiteral("        ")));
    size.setWidth(std::max(size.width(), nWidth + 8));
    return size;
}
