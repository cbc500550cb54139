#include "BandedPaintStyle.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

// Over a copy of the application's own style, not the desktop's default.
BandedPaintStyle::BandedPaintStyle()
    : QProxyStyle(QApplication::style() != nullptr
                      ? QStyleFactory::create(QApplication::style()->name())
                      : nullptr) {}

void BandedPaintStyle::DrawInTiles(QPainter& painter, const QRect& rect,
                                   const std::function<void(QPainter&)>& draw) const {
    // Parts of the control drawn through this style again are in a tile already. A painter
    // that scales, fades or mixes otherwise would not give the same pixels from tiles; nor
    // does a device of more than one pixel a unit, where a thin line is one device pixel wide
    // and the same line drawn into a tile two.
    if (m_bInTile || rect.isEmpty() || painter.deviceTransform().type() > QTransform::TxTranslate ||
        painter.opacity() != 1 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
        draw(painter);
        return;
    }
    m_bInTile = true;
    // Each tile is an image of its own: a part that the style draws past a clip of its own
    // cannot reach the next tile. Laid over what is beneath, it gives the same pixels.
    for (int y = rect.top(); y <= rect.bottom(); y += kTileSize) {
        for (int x = rect.left(); x <= rect.right(); x += kTileSize) {
            const QRect rcTile = QRect(x, y, kTileSize, kTileSize) & rect;
            QImage tile(rcTile.size(), QImage::Format_ARGB32_Premultiplied);
            tile.fill(Qt::transparent);
            {
                QPainter tilePainter(&tile);
                tilePainter.setRenderHints(painter.renderHints());
                tilePainter.setFont(painter.font());
                tilePainter.setPen(painter.pen());
                tilePainter.setBrush(painter.brush());
                tilePainter.setBackground(painter.background());
                tilePainter.setBackgroundMode(painter.backgroundMode());
                tilePainter.setLayoutDirection(painter.layoutDirection());
                tilePainter.translate(-rcTile.topLeft());
                draw(tilePainter);
            }
            painter.drawImage(rcTile.topLeft(), tile);
        }
    }
    m_bInTile = false;
}

void BandedPaintStyle::drawControl(ControlElement element, const QStyleOption* pOption,
                                   QPainter* pPainter, const QWidget* pWidget) const {
    if (element == CE_ToolBar && pOption != nullptr && pPainter != nullptr) {
        DrawInTiles(*pPainter, pOption->rect, [&](QPainter& painter) {
            QProxyStyle::drawControl(element, pOption, &painter, pWidget);
        });
        return;
    }
    QProxyStyle::drawControl(element, pOption, pPainter, pWidget);
}

void BandedPaintStyle::drawComplexControl(ComplexControl control,
                                          const QStyleOptionComplex* pOption, QPainter* pPainter,
                                          const QWidget* pWidget) const {
    // Across a horizontal bar the tiles would cut through the corners of its outlines, which
    // the painter then draws a shade apart; it is painted whole.
    if (control == CC_ScrollBar && pOption != nullptr && pPainter != nullptr &&
        (pOption->state & State_Horizontal) == 0) {
        DrawInTiles(*pPainter, pOption->rect, [&](QPainter& painter) {
            QProxyStyle::drawComplexControl(control, pOption, &painter, pWidget);
        });
        return;
    }
    QProxyStyle::drawComplexControl(control, pOption, pPainter, pWidget);
}
