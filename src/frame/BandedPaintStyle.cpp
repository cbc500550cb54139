#include "BandedPaintStyle.h"

#include "ApplicationStyle.h"

#include <QApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include <cmath>

namespace {

// The image a raster painter draws into, where it is one; a widget's paint goes to its window's
// backing store.
QImage* RasterTarget(QPainter& painter) {
    QPaintEngine* pEngine = painter.paintEngine();
    if (pEngine == nullptr || pEngine->type() != QPaintEngine::Raster) {
        return nullptr;
    }
    return dynamic_cast<QImage*>(pEngine->paintDevice());
}

// What the style's drawing may take from the painter it is given.
void CopyPainterState(const QPainter& from, QPainter& to) {
    to.setRenderHints(from.renderHints());
    to.setFont(from.font());
    to.setPen(from.pen());
    to.setBrush(from.brush());
    to.setBackground(from.background());
    to.setBackgroundMode(from.backgroundMode());
    to.setLayoutDirection(from.layoutDirection());
}

} // namespace

// Over a copy of the application's own style, not the desktop's default.
BandedPaintStyle::BandedPaintStyle()
    : QProxyStyle(QApplication::style() != nullptr
                      ? QStyleFactory::create(ApplicationStyle::BaseKey())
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
                CopyPainterState(painter, tilePainter);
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
    if (control == CC_ScrollBar && pOption != nullptr && pPainter != nullptr) {
        const auto draw = [&](QPainter& painter) {
            QProxyStyle::drawComplexControl(control, pOption, &painter, pWidget);
        };
        if ((pOption->state & State_Horizontal) != 0) {
            DrawInColumns(*pPainter, pOption->rect, draw);
        } else {
            DrawInTiles(*pPainter, pOption->rect, draw);
        }
        return;
    }
    QProxyStyle::drawComplexControl(control, pOption, pPainter, pWidget);
}

void BandedPaintStyle::DrawInColumns(QPainter& painter, const QRect& rect,
                                     const std::function<void(QPainter&)>& draw) const {
    // A tile smaller than the bar would cut through its outlines: a line that the tile leaves
    // out entirely changes how the next one starts, and a corner comes out a shade apart. Each
    // column is instead drawn on a picture of the whole bar, clipped to the column; only the
    // column is put back.
    const QTransform& toDevice = painter.deviceTransform();
    QImage* pTarget = RasterTarget(painter);
    if (m_bInTile || rect.isEmpty() || pTarget == nullptr ||
        toDevice.type() > QTransform::TxTranslate || toDevice.dx() != std::floor(toDevice.dx()) ||
        toDevice.dy() != std::floor(toDevice.dy()) || pTarget->devicePixelRatio() != 1 ||
        painter.opacity() != 1 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
        draw(painter);
        return;
    }
    const QPoint ptOffset(static_cast<int>(toDevice.dx()), static_cast<int>(toDevice.dy()));
    const QRect rcDevice = rect.translated(ptOffset) & pTarget->rect();
    if (rcDevice.isEmpty()) {
        return;
    }
    m_bInTile = true;
    // What lies beneath the bar: each column is drawn over it as the bar would be.
    const QImage beneath = pTarget->copy(rcDevice);
    const QPoint ptPicture = rcDevice.topLeft() - ptOffset;
    for (int x = rect.left(); x <= rect.right(); x += kTileSize) {
        const QRect rcColumn = QRect(x, rect.top(), kTileSize, rect.height()) & rect;
        QImage picture = beneath.copy();
        {
            QPainter columnPainter(&picture);
            CopyPainterState(painter, columnPainter);
            columnPainter.translate(-ptPicture);
            columnPainter.setClipRect(rcColumn);
            draw(columnPainter);
        }
        painter.save();
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(rcColumn.topLeft(), picture, rcColumn.translated(-ptPicture));
        painter.restore();
    }
    m_bInTile = false;
}
