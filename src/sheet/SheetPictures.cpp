/*
 * Draws the sheet's icons with QPainter instead of loading image files. Each paint function works
 * on a square of 16 by 16 units and knows nothing of the final size; Render supplies the scale,
 * and MakeIcon calls it for several sizes and pixel ratios. The public functions pair a paint
 * function with one of these two, except SearchItemIcon, which builds its own paint function from
 * a mark and a colour.
 */
#include "sheet/SheetPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <functional>

namespace {

using Painter = std::function<void(QPainter&)>;

// Paints on a 16-unit square scaled to `nSize` logical pixels at the given pixel ratio.
QPixmap Render(int nSize, qreal dRatio, const Painter& paint) {
    // The pixmap holds real pixels: size 16 at ratio 2 makes 32 by 32. Once the ratio is set the
    // painter counts in logical pixels, so the scale below uses nSize alone.
    QPixmap pixmap(QSize(nSize, nSize) * dRatio);
    pixmap.setDevicePixelRatio(dRatio);
    // A new pixmap's content is undefined until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(nSize / 16.0, nSize / 16.0);
    paint(painter);
    return pixmap;
}

QIcon MakeIcon(const Painter& paint) {
    QIcon icon;
    for (int nSize : {16, 32}) {
        // Sizes 16 and 32 at both ratios give pixmaps 16, 32, 32 and 64 real pixels wide.
        icon.addPixmap(Render(nSize, 1.0, paint));
        icon.addPixmap(Render(nSize, 2.0, paint));
    }
    return icon;
}

void PaintGlobe(QPainter& p) {
    const QRectF ball(1.5, 1.5, 13, 13);
    // The gradient's centre lies up and left of the ball's centre at (8, 8), so the light seems to
    // come from there.
    QRadialGradient sea(QPointF(6, 5), 10);
    sea.setColorAt(0, QColor(120, 190, 255));
    sea.setColorAt(1, QColor(20, 80, 170));
    p.setPen(Qt::NoPen);
    p.setBrush(sea);
    p.drawEllipse(ball);

    QPainterPath clip;
    clip.addEllipse(ball);
    // The clip keeps land and grid lines inside the ball. It is undone before the outline is
    // drawn, as half of that pen's width falls outside the ball and would be cut off.
    p.save();
    p.setClipPath(clip);
    p.setBrush(QColor(60, 150, 60));
    p.drawPolygon(QPolygonF({{3, 4}, {7, 3}, {8, 6}, {6, 8}, {4, 7.5}, {2.5, 6}}));
    p.drawPolygon(QPolygonF({{9, 8}, {12, 7}, {14, 9}, {12, 13}, {10, 12}}));
    p.setPen(QPen(QColor(255, 255, 255, 110), 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(5, 1.5, 6, 13));
    p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
    p.restore();

    p.setPen(QPen(QColor(10, 40, 100), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(ball);
}

void PaintDiamond(QPainter& p) {
    const QPolygonF outline({{8, 1.5}, {14.5, 8}, {8, 14.5}, {1.5, 8}});
    p.setPen(QPen(QColor(0, 30, 120), 0.8));
    p.setBrush(QColor(30, 80, 220));
    p.drawPolygon(outline);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(130, 170, 255));
    // A light upper facet, with a translucent white sliver over its left half as the gleam.
    p.drawPolygon(QPolygonF({{8, 3.5}, {11, 8}, {8, 8}, {5, 8}}));
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawPolygon(QPolygonF({{8, 3.5}, {6.5, 6}, {5, 8}}));
}

void PaintHammer(QPainter& p, bool bMirrored) {
    p.save();
    if (bMirrored) {
        // Maps x to 16 - x, so 3 becomes 13. It must precede the turn below, because the painter
        // applies the transformation set last to the coordinates first.
        p.translate(16, 0);
        p.scale(-1, 1);
    }
    // With the origin at the centre the hammer is drawn upright, and the turn of -45 degrees
    // brings its head to the upper left.
    p.translate(8, 8);
    p.rotate(-45);
    // Handle from the lower end to the head, then the head across its top.
    p.setPen(QPen(QColor(90, 50, 20), 0.6));
    p.setBrush(QColor(170, 110, 50));
    p.drawRoundedRect(QRectF(-0.9, -5, 1.8, 11.5), 0.6, 0.6);
    p.setPen(QPen(QColor(40, 40, 40), 0.6));
    p.setBrush(QColor(150, 150, 160));
    p.drawPolygon(QPolygonF({{-4.5, -7}, {3.5, -7}, {4.5, -5.2}, {-4.5, -5}}));
    p.restore();
}

void PaintHammers(QPainter& p) {
    PaintHammer(p, false);
    PaintHammer(p, true);
}

void PaintArticle(QPainter& p) {
    const QPolygonF page({{3, 1}, {10.5, 1}, {13.5, 4}, {13.5, 15}, {3, 15}});
    p.setPen(QPen(QColor(60, 60, 60), 0.7));
    p.setBrush(Qt::white);
    p.drawPolygon(page);
    p.setBrush(QColor(210, 210, 210));
    // The folded corner fills the triangle beside the page's slanted edge.
    p.drawPolygon(QPolygonF({{10.5, 1}, {10.5, 4}, {13.5, 4}}));
    p.setPen(QPen(QColor(150, 150, 150), 0.6));
    for (qreal y : {10.5, 12.0, 13.5}) {
        p.drawLine(QPointF(4.5, y), QPointF(12, y));
    }
    // The red letter A.
    QPen pen(QColor(210, 20, 20), 1.5);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({{4.5, 8.5}, {7, 2.8}, {9.5, 8.5}}));
    // At this height the legs stand at about x 5.3 and 8.7, so the thick pen joins the bar to
    // them.
    p.drawLine(QPointF(5.5, 6.6), QPointF(8.5, 6.6));
}

void PaintBulb(QPainter& p) {
    QRadialGradient glass(QPointF(6.5, 5), 6);
    glass.setColorAt(0, QColor(255, 255, 210));
    glass.setColorAt(1, QColor(250, 210, 40));
    QPainterPath bulb;
    // The outline starts at the left of the neck, climbs over the top at (8, 1.2) and comes down
    // to (10, 10.5). Closing it draws the line where the metal base begins.
    bulb.moveTo(6, 10.5);
    bulb.cubicTo(6, 9, 3.5, 8, 3.5, 5.5);
    bulb.cubicTo(3.5, 3, 5.5, 1.2, 8, 1.2);
    bulb.cubicTo(10.5, 1.2, 12.5, 3, 12.5, 5.5);
    bulb.cubicTo(12.5, 8, 10, 9, 10, 10.5);
    bulb.closeSubpath();
    p.setPen(QPen(QColor(150, 110, 0), 0.6));
    p.setBrush(glass);
    p.drawPath(bulb);
    p.setPen(QPen(QColor(200, 140, 0), 0.5));
    p.drawPolyline(QPolygonF({{7, 10.5}, {7, 7}, {8, 6}, {9, 7}, {9, 10.5}}));
    p.setPen(QPen(QColor(70, 70, 70), 0.5));
    p.setBrush(QColor(160, 160, 170));
    p.drawRoundedRect(QRectF(6, 10.5, 4, 3), 0.5, 0.5);
    p.drawLine(QPointF(6, 11.5), QPointF(10, 11.5));
    p.drawLine(QPointF(6, 12.5), QPointF(10, 12.5));
    p.setBrush(QColor(90, 90, 90));
    p.drawRoundedRect(QRectF(7, 13.5, 2, 1.3), 0.5, 0.5);
}

} // namespace

QIcon GlobeIcon() {
    return MakeIcon(PaintGlobe);
}
QIcon DiamondIcon() {
    return MakeIcon(PaintDiamond);
}
QIcon HammersIcon() {
    return MakeIcon(PaintHammers);
}

QIcon LocalityTreeIcon(int nImage) {
    switch (nImage) {
    case 0:
        return GlobeIcon();
    case 1:
        return DiamondIcon();
    // Every index other than 0 and 1 gets the hammers, including LocalityTree::kImageLast.
    default:
        return HammersIcon();
    }
}

QIcon ArticleIcon() {
    return MakeIcon(PaintArticle);
}

QPixmap TipBulbPixmap(int nSize, qreal dDevicePixelRatio) {
    return Render(nSize, dDevicePixelRatio, PaintBulb);
}

QIcon SearchItemIcon(const QString& strMark, const QColor& colour) {
    // The captures by reference are good because Render paints before it returns and the function
    // is not kept.
    const Painter paint = [&strMark, &colour](QPainter& p) {
        QLinearGradient fill(QPointF(0, 1), QPointF(0, 15));
        fill.setColorAt(0, colour.lighter(150));
        fill.setColorAt(1, colour);
        p.setPen(QPen(colour.darker(160), 0.6));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(1, 1, 14, 14), 2.5, 2.5);
        QFont font = p.font();
        font.setBold(true);
        // The font size is in units of the 16-unit square, so 7 comes out as 14 logical pixels in
        // the 32 size. Marks longer than two characters get 5 to fit the tile.
        font.setPixelSize(strMark.size() > 2 ? 5 : 7);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, strMark);
    };
    QIcon icon;
    for (int nSize : {32, 48}) {
        icon.addPixmap(Render(nSize, 1.0, paint));
        icon.addPixmap(Render(nSize, 2.0, paint));
    }
    return icon;
}
