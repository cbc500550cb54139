#pragma once

#include <QProxyStyle>

#include <functional>

// The application's style, with the main window's tool bar and scroll bars painted tile by
// tile. Qt's raster painter hands a fill or line of a hundred spans or so to a pool of threads
// and waits for them; a tool bar's shaded lines and a scroll bar's gradients and outlines are
// such fills, and at start-up that wait was most of their paint. Drawn in small tiles, or for a
// horizontal bar in narrow columns, each fill stays below that size and is done on the spot.
// The pixels are the same. Only at one device pixel a pixel; at other ratios the controls are
// painted whole, as before.
class BandedPaintStyle final : public QProxyStyle {
public:
    // The side of a tile in pixels.
    static constexpr int kTileSize = 24;

    BandedPaintStyle();

    void drawControl(ControlElement element, const QStyleOption* pOption, QPainter* pPainter,
                     const QWidget* pWidget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* pOption,
                            QPainter* pPainter, const QWidget* pWidget) const override;

private:
    void DrawInTiles(QPainter& painter, const QRect& rect,
                     const std::function<void(QPainter&)>& draw) const;
    void DrawInColumns(QPainter& painter, const QRect& rect,
                       const std::function<void(QPainter&)>& draw) const;

    mutable bool m_bInTile = false;
};
