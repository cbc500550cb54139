/*
 * Draws and measures list items whose text contains tabs. Both paint and sizeHint pass the item's
 * text through LayOut, so the width a row asks for and the places its pieces are drawn at come
 * from the same calculation. LayOut cuts the text at the tabs into runs, placed from the left of
 * the text area, and keeps no state between calls. The style draws the rest of the item first, and
 * the runs go on top.
 */
#include "sheet/TabStopDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

TabStopDelegate::TabStopDelegate(QObject* pParent) : QStyledItemDelegate(pParent) {}

qreal TabStopDelegate::TabStopDistance(const QFontMetrics& metrics) {
    // A list box's default stops lie every 32 dialog units: eight times the average width
    // of the letters, measured the way dialog units are.
    static const QString s_strLetters =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // If the 52 letters take 364 pixels together, the average is 7 and a stop lies every 56
    // pixels. The factor 8.0 keeps the division in floating point, so the stops keep their
    // fractions.
    return 8.0 * metrics.horizontalAdvance(s_strLetters) / s_strLetters.size();
}

std::vector<TabStopDelegate::TextRun> TabStopDelegate::LayOut(const QString& strText,
                                                              const QFontMetrics& metrics) {
    // Matches "      42" and "-7", but not "42 ", "4.5" or an empty part, which stay left-aligned.
    static const QRegularExpression s_rePaddedNumber(QStringLiteral("^ *-?[0-9]+$"));
    const qreal rTab = TabStopDistance(metrics);
    const QStringList lstParts = strText.split(u'\t');
    std::vector<TextRun> lstRuns;
    // With stops every 56 pixels, a run 30 wide sends the next one to 56, while a run that ends
    // exactly on 56 sends it to 112, so neighbouring runs do not touch.
    qreal rX = 0;
    for (qsizetype i = 0; i < lstParts.size(); ++i) {
        const QString& strPart = lstParts[i];
        TextRun run;
        run.m_rX = rX;
        if (i > 0 && i == lstParts.size() - 1 && s_rePaddedNumber.match(strPart).hasMatch()) {
            run.m_strText = strPart.trimmed();
            // Every character, blanks included, counts as one digit: "      42" with digits 7 wide
            // gets a field of 56 pixels. The width of the trimmed text is the lower limit, so the
            // field is not narrower than the number itself.
            run.m_rWidth = std::max<qreal>(metrics.horizontalAdvance(u'0') * strPart.size(),
                                           metrics.horizontalAdvance(run.m_strText));
            run.m_bRightAligned = true;
        } else {
            run.m_strText = strPart;
            run.m_rWidth = metrics.horizontalAdvance(strPart);
        }
        // A tab goes on to the next stop beyond the text before it.
        rX = (std::floor((rX + run.m_rWidth) / rTab) + 1) * rTab;
        lstRuns.push_back(std::move(run));
    }
    return lstRuns;
}

void TabStopDelegate::paint(QPainter* pPainter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString strText = opt.text;
    // The text is taken out of this copy of the option before the style draws, or it would appear
    // a second time beneath the runs.
    opt.text.clear();
    const QStyle* pStyle = opt.widget != nullptr ? opt.widget->style() : QApplication::style();
    pStyle->drawControl(QStyle::CE_ItemViewItem, &opt, pPainter, opt.widget);

    const QRect rcText = pStyle->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget);
    // The font and pen set below must not leak into what is drawn next with the same painter.
    pPainter->save();
    pPainter->setFont(opt.font);
    pPainter->setPen(opt.palette.color(
        opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled, QPalette::Text));
    for (const TextRun& run : LayOut(strText, opt.fontMetrics)) {
        const QRectF rcRun(rcText.left() + run.m_rX, rcText.top(), run.m_rWidth, rcText.height());
        pPainter->drawText(rcRun,
                           (run.m_bRightAligned ? Qt::AlignRight : Qt::AlignLeft) |
                               Qt::AlignVCenter | Qt::TextSingleLine,
                           run.m_strText);
    }
    pPainter->restore();
}

QSize TabStopDelegate::sizeHint(const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const auto lstRuns = LayOut(index.data(Qt::DisplayRole).toString(), option.fontMetrics);
    if (!lstRuns.empty()) {
        const int nWidth =
            static_cast<int>(std::ceil(lstRuns.back().m_rX + lstRuns.back().m_rWidth));
        // The last run ends furthest right, so its end is the text width. An end at 100.2 becomes
        // 101, and 109 with the 8 spare pixels; the base width stays if it is larger.
        size.setWidth(std::max(size.width(), nWidth + 8));
    }
    return size;
}
