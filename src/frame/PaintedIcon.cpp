/*
 * Draws the program's icons with QPainter code instead of image files. The factory functions at
 * the end wrap a painter function, a grid size and a palette source in a PaintedIconEngine, which
 * QIcon calls whenever it needs a picture. The engine fits the grid into the requested rectangle,
 * builds IconColours from the current palette and runs the painter function. The drawing code
 * therefore works in small grid units and knows nothing of pixels or of the disabled look.
 */
#include "PaintedIcon.h"

#include "resourceids/ResourceIds.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include <cmath>

namespace {
// Adapts a painter function to QIconEngine. It stores no rendered picture, so each request is
// drawn afresh at its own size. Both pixmap methods end in paint, which handles the disabled look,
// and Draw does the scaling from grid to target.
class PaintedIconEngine final : public QIconEngine {
public:
    PaintedIconEngine(IconPainter painter, int nGridWidth, int nGridHeight, PaletteSource palette)
        : m_painter(std::move(painter)), m_palette(std::move(palette)), m_nGridWidth(nGridWidth),
          m_nGridHeight(nGridHeight) {}

    void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        // Normal, active and selected icons look the same; the disabled mode alone is treated
        // differently.
        if (mode != QIcon::Disabled) {
            Draw(*p, rect);
            return;
        }
        // Faded as one picture: shapes drawn over one another would show through each other
        // if each were faded on its own.
        const qreal dRatio = p->device() != nullptr ? p->device()->devicePixelRatioF() : 1.0;
        // The layer is allocated in device pixels but drawn in logical ones: a 24 by 24 icon at
        // ratio 2 gets 48 by 48 pixels. Without the ratio it would be enlarged and blurred on a
        // dense display.
        QImage layer(rect.size() * dRatio, QImage::Format_ARGB32_Premultiplied);
        layer.setDevicePixelRatio(dRatio);
        layer.fill(Qt::transparent);
        {
            // The inner scope ends this painter before the layer is used as a source.
            QPainter lp(&layer);
            Draw(lp, QRect(QPoint(0, 0), rect.size()));
        }
        p->save();
        // Multiplied, not replaced, so a caller already drawing at 0.5 gets 0.175 and its own fade
        // is kept.
        p->setOpacity(p->opacity() * 0.35);
        p->drawImage(rect, layer);
        p->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // Taken as a request at ratio 1, so size is used as it stands.
        return scaledPixmap(size, mode, state, 1.0);
    }

    // `size` comes in device pixels: QIcon::pixmap has multiplied it by `scale` already, and
    // drawing it larger would only have the painter shrink it again, blurred.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // The pixmap keeps ratio 1 while it is painted, so the rectangle below covers all its
        // device pixels. The ratio is set at the end: 36 pixels at scale 1.5 then count as 24
        // logical ones.
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        {
            QPainter p(&pm);
            paint(&p, QRect(QPoint(0, 0), size), mode, state);
        }
        pm.setDevicePixelRatio(scale);
        return pm;
    }

    QIconEngine* clone() const override {
        // The copy has its own painter function and palette source, as the interface expects of a
        // clone the caller will own.
        return new PaintedIconEngine(m_painter, m_nGridWidth, m_nGridHeight, m_palette);
    }

private:
    void Draw(QPainter& p, const QRect& rect) const {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        // One factor for both directions keeps the proportions, and the spare room is split
        // evenly. A 19 by 18 grid in 24 by 24 pixels scales by 24 / 19, about 1.26; its height
        // then takes about 22.7 pixels, leaving some 0.6 above and below.
        const qreal scale =
            std::min(rect.width() / qreal(m_nGridWidth), rect.height() / qreal(m_nGridHeight));
        // The shift comes before the scaling, so its offsets are in the target's units and not in
        // grid units.
        p.translate(rect.x() + (rect.width() - scale * m_nGridWidth) / 2,
                    rect.y() + (rect.height() - scale * m_nGridHeight) / 2);
        p.scale(scale, scale);
        // The palette is read at every paint, so a palette or colour scheme changed at run time
        // shows at the next repaint of whatever shows the icon.
        m_painter(p,
                  IconColours::FromPalette(m_palette ? m_palette() : QGuiApplication::palette()));
        p.restore();
    }

    IconPainter m_painter;
    // May be empty; Draw then uses the application's palette.
    PaletteSource m_palette;
    int m_nGridWidth;
    int m_nGridHeight;
};

// Colours of the things drawn; lines, pages and greys come from the palette (IconColours).
const QColor kQuartz(0xB8, 0xD8, 0xF0);
// This colour, kPin, kGreen and kBlue go through Accent before they are drawn, so the shade on
// screen may differ from the one given here.
const QColor kQuartzEdge(0x3A, 0x6E, 0xA5);
const QColor kAmethyst(0x9B, 0x6B, 0xC8);
const QColor kShine(0xFF, 0xFF, 0xFF); // highlights and marks on coloured shapes
const QColor kPin(0xD0, 0x3A, 0x2F);
const QColor kGreen(0x2E, 0x8B, 0x57);
const QColor kMarker(0xF5, 0xD0, 0x2A);
const QColor kBlue(0x3C, 0x7C, 0xD0);

// The width is in grid units and grows with the icon: a width of 1 on a 19-unit grid shown 24
// pixels wide is about 1.26 pixels. Round joins and caps keep the corners of small shapes from
// sticking out.
QPen Pen(const QColor& c, qreal w = 1.0) {
    QPen pen(c, w);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// A hexagonal crystal point standing in the box (x, y, w, h).
void Crystal(QPainter& p, const IconColours& ink, qreal x, qreal y, qreal w, qreal h,
             const QColor& fill) {
    // Apex, two shoulders at 30% of the height and a flat base. The box (1.5, 1, 8, 12) puts the
    // apex at (5.5, 1), the shoulders at y = 4.6 and the base at y = 13.
    const QPolygonF outline{
        {x + w / 2, y}, {x + w, y + h * 0.3}, {x + w, y + h}, {x, y + h}, {x, y + h * 0.3}};
    p.setPen(Pen(ink.Accent(kQuartzEdge)));
    p.setBrush(fill);
    p.drawPolygon(outline);
    // The edge between the two front faces, followed by a thin highlight on the left one. The
    // highlight starts below the shoulder, so it stays inside the outline.
    p.drawLine(QPointF(x + w / 2, y), QPointF(x + w / 2, y + h));
    p.setPen(Pen(kShine, 0.8));
    p.drawLine(QPointF(x + w * 0.25, y + h * 0.35), QPointF(x + w * 0.25, y + h * 0.9));
}

void Magnifier(QPainter& p, const IconColours& ink, qreal cx, qreal cy, qreal r) {
    p.setPen(Pen(ink.m_crInk, 1.6));
    // The handle starts at 0.7 of the radius along both axes, which is almost on the rim at 45
    // degrees. With r = 3.5 at (11, 9) it runs from (13.45, 11.45) to (17.65, 15.65), still inside
    // the 19 by 18 grid.
    p.drawLine(QPointF(cx + r * 0.7, cy + r * 0.7), QPointF(cx + r * 1.9, cy + r * 1.9));
    p.setPen(Pen(ink.m_crInk, 1.2));
    QColor glass = ink.m_crPaper;
    // The glass is partly transparent, so what lies below shows through. Callers therefore draw
    // the magnifier after the object it is held over.
    glass.setAlpha(170);
    p.setBrush(glass);
    p.drawEllipse(QPointF(cx, cy), r, r);
}

void MapPin(QPainter& p, const IconColours& ink, qreal cx, qreal top, qreal r) {
    QPainterPath path;
    // The path starts at the tip. Qt counts angles counterclockwise from three o'clock, so the arc
    // begins at the lower left (225) and the negative sweep takes it over the top to the lower
    // right; arcTo adds the line up from the tip and closing adds the one back. With top = 1 and r
    // = 3.5 the tip is at y = 12.2.
    path.moveTo(cx, top + r * 3.2);
    path.arcTo(QRectF(cx - r, top, 2 * r, 2 * r), 225, -270);
    path.closeSubpath();
    const QColor pin = ink.Accent(kPin);
    p.setPen(Pen(pin.darker(140)));
    p.setBrush(pin);
    p.drawPath(path);
    p.setBrush(kShine);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(cx, top + r), r * 0.4, r * 0.4);
}

// A one-unit line on a half unit falls on one pixel row at ratio 1 and on two at ratio 2; on a
// whole unit it would smear over two rows at ratio 1.
qreal Crisp(qreal v) {
    return std::floor(v) + 0.5;
}

void Page(QPainter& p, const IconColours& ink, qreal x, qreal y, qreal w, qreal h, int nLines) {
    p.setPen(Pen(ink.m_crInk));
    p.setBrush(ink.m_crPaper);
    // Both corners are snapped, not the size, so each edge is sharp by itself: x = 1.5 and w = 10
    // give edges at 1.5 and 11.5.
    p.drawRect(QRectF(QPointF(Crisp(x), Crisp(y)), QPointF(Crisp(x + w), Crisp(y + h))));
    p.setPen(Pen(ink.m_crRule, 0.8));
    for (int i = 0; i < nLines; ++i) {
        // Nothing clips the lines, so the count must suit the height: six lines reach 2.5 + 5 *
        // 2.2 = 13.5 units below y, which needs a page taller than that.
        const qreal ly = y + 2.5 + i * 2.2;
        p.drawLine(QPointF(x + 1.8, ly), QPointF(x + w - 1.8, ly));
    }
}

void Arrow(QPainter& p, const IconColours& ink, bool bRight) {
    // The points describe the left arrow. The right one mirrors them about the middle of the
    // 19-unit grid, so the tip moves from x = 2 to x = 17.
    QPolygonF arrow{{2, 9}, {9, 3}, {9, 6.5}, {17, 6.5}, {17, 11.5}, {9, 11.5}, {9, 15}};
    if (bRight) {
        for (QPointF& pt : arrow) {
            pt.setX(19 - pt.x());
        }
    }
    const QColor c = ink.Accent(kBlue);
    p.setPen(Pen(c.darker(150)));
    p.setBrush(c);
    p.drawPolygon(arrow);
}

// The session's trail: a round amber button with a chevron, unlike the index's arrows.
void TrailButton(QPainter& p, const IconColours& ink, bool bForward) {
    const QColor amber = ink.Accent(QColor(0xE0, 0x8A, 0x1E));
    p.setPen(Pen(amber.darker(160)));
    p.setBrush(amber);
    // The disc is centred on x = 9.5, the mirror axis, so only the chevron has to be turned: its
    // tip goes from x = 7 to x = 12.
    p.drawEllipse(QPointF(9.5, 9), 7.5, 7.5);
    QPolygonF chevron{{11.5, 4.5}, {7, 9}, {11.5, 13.5}};
    if (bForward) {
        for (QPointF& pt : chevron) {
            pt.setX(19 - pt.x());
        }
    }
    p.setPen(Pen(kShine, 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(chevron);
}

void Marker(QPainter& p) {
    p.setPen(Qt::NoPen);
    // A translucent band, drawn before the highlighted object so that the object stands on top of
    // it.
    p.setBrush(QColor(kMarker.red(), kMarker.green(), kMarker.blue(), 200));
    p.drawRect(QRectF(1, 12.5, 17, 4));
}

void Pencil(QPainter& p, const IconColours& ink) {
    // The sharpened end is at (4, 16); the line drawn last separates it from the shaft.
    const QPolygonF body{{4, 16}, {5, 12}, {14, 3}, {17, 6}, {8, 15}};
    p.setPen(Pen(ink.m_crInk));
    p.setBrush(kMarker);
    p.drawPolygon(body);
    p.drawLine(QPointF(5, 12), QPointF(8, 15));
}

// Draws the button for one command id on the 19 by 18 grid that ToolbarIcon sets up. Later shapes
// cover earlier ones, so the order within a case is part of the picture. The helpers leave their
// own pen and brush behind, so a case sets both again before it draws further shapes. An id
// without a case draws nothing and yields a transparent icon.
void PaintToolbar(QPainter& p, const IconColours& ink, int nId) {
    switch (nId) {
    case ID_QUICKSEARCH_MINERAL:
        Crystal(p, ink, 1.5, 1, 8, 12, kQuartz);
        Magnifier(p, ink, 11, 9, 3.5);
        break;
    case ID_QUICKSEARCH_LOCALITY:
        MapPin(p, ink, 6, 1, 3.5);
        Magnifier(p, ink, 11, 9, 3.5);
        break;
    case ID_TOOL_NOT_ACTIVE: {
        QPen pen = Pen(ink.m_crInk);
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(3.5, 3.5, 12, 11));
        break;
    }
    case ID_FILE_SAVE_AS:
        p.setPen(Pen(ink.m_crInk));
        p.setBrush(ink.Accent(QColor(0x4A, 0x6F, 0xA8)));
        p.drawRoundedRect(QRectF(2.5, 1.5, 14, 15), 1.5, 1.5);
        p.setBrush(kShine);
        p.drawRect(QRectF(5.5, 1.5, 8, 6));
        p.setBrush(QColor(0xD8, 0xD8, 0xD8));
        p.drawRect(QRectF(5.5, 10.5, 8, 6));
        break;
    case ID_FILE_PRINT:
        // From back to front: the sheet going in, the printer body whose top edge meets that
        // sheet's lower edge at y = 7.5, and the printed sheet coming out over the body.
        Page(p, ink, 5, 1, 9, 6, 2);
        p.setPen(Pen(ink.m_crInk));
        p.setBrush(ink.Tone(0.2));
        p.drawRoundedRect(QRectF(1.5, 7.5, 16, 6.5), 1.5, 1.5);
        p.setBrush(ink.m_crPaper);
        p.drawRect(QRectF(5.5, 12.5, 9, 4.5));
        p.setBrush(ink.Accent(kGreen));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(15, 9.3), 0.9, 0.9);
        break;
    case ID_FILE_PRINT_PREVIEW:
        Page(p, ink, 2, 1, 11, 15, 6);
        Magnifier(p, ink, 12, 10, 3.2);
        break;
    case ID_TOOL_32884:
        Page(p, ink, 3, 1, 13, 16, 6);
        break;
    case ID_TOOL_32861:
        Page(p, ink, 1.5, 1, 10, 13, 5);
        // The second page covers part of the first, being 6 units further right and 3 lower.
        Page(p, ink, 7.5, 4, 10, 13, 5);
        break;
    case ID_TOOL_32885:
        p.setPen(Pen(ink.m_crInk));
        p.setBrush(ink.Accent(QColor(0xB0, 0x80, 0x50)));
        p.drawRect(QRectF(3.5, 3.5, 13, 13));
        // The sheet's top edge at 1.5 rises above the board's at 3.5, so it has to be drawn after
        // the board.
        Page(p, ink, 5, 1, 9, 11, 4);
        break;
    case ID_TOOL_32871:
    case ID_VIEW_IMAGE_PHOTOS:
        p.setPen(Pen(ink.m_crInk));
        p.setBrush(QColor(0x50, 0x50, 0x58));
        p.drawRoundedRect(QRectF(1.5, 5.5, 16, 10.5), 1.5, 1.5);
        p.drawRect(QRectF(6.5, 3.5, 6, 2));
        p.setBrush(kQuartz);
        p.drawEllipse(QPointF(9.5, 10.5), 3.5, 3.5);
        // Both ids share the camera; this one adds a violet dot in the lens to tell them apart.
        if (nId == ID_TOOL_32871) {
            p.setBrush(kAmethyst);
            p.drawEllipse(QPointF(9.5, 10.5), 1.6, 1.6);
        }
        break;
    case ID_EDIT_FIND:
        p.setPen(Pen(ink.m_crInk, 1.2));
        p.setBrush(QColor(0x40, 0x40, 0x48));
        p.drawEllipse(QPointF(5, 11), 3.8, 3.8);
        p.drawEllipse(QPointF(14, 11), 3.8, 3.8);
        p.drawRect(QRectF(6.5, 7, 6, 3));
        p.setBrush(kQuartz);
        p.drawEllipse(QPointF(5, 11), 2, 2);
        p.drawEllipse(QPointF(14, 11), 2, 2);
        break;
    case ID_FILE_NEW:
        // No lines are asked of Page here: the list below uses ink instead of the paler rule
        // colour, at half-unit heights from 3.5 to 15.5.
        Page(p, ink, 1.5, 1, 11, 16, 0);
        p.setPen(Pen(ink.m_crInk, 0.9));
        for (int i = 0; i < 5; ++i) {
            p.drawLine(QPointF(3.5, 3.5 + i * 3), QPointF(10.5, 3.5 + i * 3));
        }
        Crystal(p, ink, 11, 5, 6.5, 11, kAmethyst);
        break;
    case ID_LOCALITY_BROWSER:
        p.setPen(Pen(ink.m_crInk, 1.0));
        // A small tree: the trunk starts at the root box's lower edge, y = 4.5, and the branches
        // at 8.5 and 15.5 meet the two child boxes halfway up their left sides.
        p.drawLine(QPointF(4.5, 4.5), QPointF(4.5, 15.5));
        p.drawLine(QPointF(4.5, 8.5), QPointF(9.5, 8.5));
        p.drawLine(QPointF(4.5, 15.5), QPointF(9.5, 15.5));
        p.setBrush(ink.Accent(kGreen));
        p.drawRect(QRectF(1.5, 1.5, 6, 3));
        p.setBrush(kQuartz);
        p.drawRect(QRectF(9.5, 6.5, 7, 4));
        p.drawRect(QRectF(9.5, 13.5, 7, 4));
        break;
    case ID_PROPERTY_SEARCH: {
        QPainterPath flask;
        flask.moveTo(7.5, 1.5);
        flask.lineTo(11.5, 1.5);
        flask.lineTo(11.5, 7);
        flask.lineTo(17, 16.5);
        flask.lineTo(2, 16.5);
        flask.lineTo(7.5, 7);
        flask.closeSubpath();
        p.setPen(Pen(ink.m_crInk));
        p.setBrush(ink.m_crPaper);
        p.drawPath(flask);
        p.setPen(Qt::NoPen);
        p.setBrush(ink.Accent(kGreen));
        // The liquid is drawn without a pen; its slanted sides follow the flask's walls and it
        // stops short of the base.
        p.drawPolygon(QPolygonF{{4.6, 11.5}, {14.4, 11.5}, {16.2, 15.6}, {2.8, 15.6}});
        break;
    }
    case ID_TEXT_ARTICLES:
        p.setPen(Pen(ink.m_crInk));
        p.setBrush(ink.m_crPaper);
        // The two pages share the spine at x = 9.5. The outer edges sit higher than the spine, so
        // the text lines drop by one unit towards it.
        p.drawPolygon(QPolygonF{{9.5, 4}, {2.5, 2}, {2.5, 15}, {9.5, 17}});
        p.drawPolygon(QPolygonF{{9.5, 4}, {16.5, 2}, {16.5, 15}, {9.5, 17}});
        p.setPen(Pen(ink.m_crRule, 0.8));
        for (int i = 0; i < 4; ++i) {
            p.drawLine(QPointF(3.5, 5 + i * 2.5), QPointF(8, 6 + i * 2.5));
            p.drawLine(QPointF(11, 6 + i * 2.5), QPointF(15.5, 5 + i * 2.5));
        }
        break;
    case ID_INFORMATION_PAGE: {
        const QColor blue = ink.Accent(kBlue);
        // On a dark background the accent may have been lightened, so the rim is derived from it;
        // a light background uses a fixed dark blue.
        p.setPen(Pen(ink.IsDark() ? blue.darker(150) : QColor(0x25, 0x55, 0x9A)));
        p.setBrush(blue);
        p.drawEllipse(QPointF(9.5, 9), 7.5, 7.5);
        p.setPen(Qt::NoPen);
        p.setBrush(kShine);
        p.drawEllipse(QPointF(9.5, 5), 1.3, 1.3);
        p.drawRoundedRect(QRectF(8.4, 7.5, 2.2, 6.5), 0.8, 0.8);
        break;
    }
    case ID_SHOW_LAST_REPORT: {
        QPainterPath path;
        path.moveTo(15, 15);
        path.cubicTo(17, 8, 12, 5, 7, 5.5);
        // The curve alone shapes the arrow, so its own colour must stand out.
        p.setPen(Pen(ink.Accent(kGreen.darker(120)), 2.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        const QColor green = ink.Accent(kGreen);
        p.setPen(Pen(green.darker(150)));
        p.setBrush(green);
        // The head spans x = 2 to 8 and covers the curve's round end at x = 7, so it must come
        // after the curve.
        p.drawPolygon(QPolygonF{{2, 5.5}, {8, 1.5}, {8, 9.5}});
        break;
    }
    case ID_SHOW_PREVIOUS_ENTRY:
    case ID_SHOW_NEXT_ENTRY:
        Arrow(p, ink, nId == ID_SHOW_NEXT_ENTRY);
        break;
    case ID_REPORT_BACK:
    case ID_REPORT_FORWARD:
        TrailButton(p, ink, nId == ID_REPORT_FORWARD);
        break;
    case ID_SHOW_HIGHLIGHTED_MINERAL:
        Marker(p);
        Crystal(p, ink, 5.5, 1, 8, 13, kQuartz);
        break;
    case ID_SHOW_HIGHLIGHTED_LOCALITY:
        Marker(p);
        MapPin(p, ink, 9.5, 1, 3.8);
        break;
    case ID_EDIT_MINERAL_ENTRY:
        Page(p, ink, 1.5, 1, 11, 15, 5);
        Pencil(p, ink);
        break;
    default:
        break;
    }
}

// Two chevrons on an 8 by 10 grid, or 10 by 8 pointing down: the same points transposed.
void PaintOverflow(QPainter& p, const IconColours& ink, bool bVertical) {
    p.setPen(Pen(ink.m_crInk, 1.3));
    p.setBrush(Qt::NoBrush);
    for (qreal x : {1.5, 4.5}) {
        QPolygonF chevron{{x, 2}, {x + 2.5, 5}, {x, 8}};
        if (bVertical) {
            for (QPointF& pt : chevron) {
                // Swapping x and y turns a right-pointing tip into a downward one: (4, 5) becomes
                // (5, 4). OverflowIcon swaps the grid's sides to match.
                pt = QPointF(pt.y(), pt.x());
            }
        }
        p.drawPolyline(chevron);
    }
}

void PaintApplication(QPainter& p, const IconColours&) {
    // A tile of its own colours: it reads on any background.
    // 64-unit grid: a rounded tile with a cluster of three crystal points.
    QLinearGradient bg(0, 0, 0, 64);
    bg.setColorAt(0, QColor(0x2B, 0x4C, 0x7E));
    bg.setColorAt(1, QColor(0x14, 0x25, 0x40));
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    // Draws one crystal of width w and height h on a common base line at y = 54, with a lighter
    // left face and a darker right one. For w = 20 and h = 44 the apex is at y = 10 and the
    // shoulders at y = 22.
    auto point = [&p](qreal x, qreal w, qreal h, const QColor& c) {
        const qreal base = 54;
        const qreal top = base - h;
        const QPolygonF left{{x, base}, {x, top + w * 0.6}, {x + w / 2, top}, {x + w / 2, base}};
        const QPolygonF right{
            {x + w / 2, base}, {x + w / 2, top}, {x + w, top + w * 0.6}, {x + w, base}};
        p.setPen(QPen(c.darker(160), 1.2));
        p.setBrush(c.lighter(125));
        p.drawPolygon(left);
        p.setBrush(c);
        p.drawPolygon(right);
    };
    // The tall middle crystal comes last: it spans x = 22 to 42 and so overlaps the right one,
    // which begins at 40.
    point(8, 14, 26, kAmethyst);
    point(40, 14, 30, kAmethyst);
    point(22, 20, 44, kQuartz);
}
} // namespace

QIcon MakePaintedIcon(IconPainter painter, int nGridWidth, int nGridHeight, PaletteSource palette) {
    // QIcon takes ownership of the engine and deletes it, so nothing here frees it.
    return QIcon(
        new PaintedIconEngine(std::move(painter), nGridWidth, nGridHeight, std::move(palette)));
}

QIcon ToolbarIcon(int nId, PaletteSource palette) {
    // The id is captured by value because the drawing runs long after this call returns. The grid
    // of 19 by 18 is what PaintToolbar's coordinates and the mirroring about 19 rely on; changing
    // it here means redrawing them.
    return MakePaintedIcon(
        [nId](QPainter& p, const IconColours& ink) { PaintToolbar(p, ink, nId); }, 19, 18,
        std::move(palette));
}

QIcon OverflowIcon(bool bVertical, PaletteSource palette) {
    return MakePaintedIcon(
        [bVertical](QPainter& p, const IconColours& ink) { PaintOverflow(p, ink, bVertical); },
        bVertical ? 10 : 8, bVertical ? 8 : 10, std::move(palette));
}

QIcon ApplicationIcon() {
    // No palette source is needed, since PaintApplication ignores the colours it is handed.
    return MakePaintedIcon(PaintApplication, 64, 64);
}

QPixmap ApplicationPicture(int nSize, qreal dDevicePixelRatio) {
    // nSize is in logical units: 64 at a ratio of 2 gives a picture of 128 by 128 pixels.
    return ApplicationIcon().pixmap(QSize(nSize, nSize), dDevicePixelRatio);
}
