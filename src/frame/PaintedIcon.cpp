#include "PaintedIcon.h"

#include "resourceids/ResourceIds.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace {
class PaintedIconEngine final : public QIconEngine {
public:
    PaintedIconEngine(IconPainter painter, int nGridWidth, int nGridHeight)
        : m_painter(std::move(painter)), m_nGridWidth(nGridWidth), m_nGridHeight(nGridHeight) {}

    void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const qreal scale =
            std::min(rect.width() / qreal(m_nGridWidth), rect.height() / qreal(m_nGridHeight));
        p->translate(rect.x() + (rect.width() - scale * m_nGridWidth) / 2,
                     rect.y() + (rect.height() - scale * m_nGridHeight) / 2);
        p->scale(scale, scale);
        if (mode == QIcon::Disabled) {
            p->setOpacity(0.35);
        }
        m_painter(*p);
        p->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        QPixmap pm(size * scale);
        pm.fill(Qt::transparent);
        {
            QPainter p(&pm);
            paint(&p, QRect(QPoint(0, 0), size * scale), mode, state);
        }
        pm.setDevicePixelRatio(scale);
        return pm;
    }

    QIconEngine* clone() const override {
        return new PaintedIconEngine(m_painter, m_nGridWidth, m_nGridHeight);
    }

private:
    IconPainter m_painter;
    int m_nGridWidth;
    int m_nGridHeight;
};

const QColor kInk(0x30, 0x30, 0x38);
const QColor kQuartz(0xB8, 0xD8, 0xF0);
const QColor kQuartzEdge(0x3A, 0x6E, 0xA5);
const QColor kAmethyst(0x9B, 0x6B, 0xC8);
const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kPin(0xD0, 0x3A, 0x2F);
const QColor kGreen(0x2E, 0x8B, 0x57);
const QColor kMarker(0xF5, 0xD0, 0x2A);

QPen Pen(const QColor& c, qreal w = 1.0) {
    QPen pen(c, w);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// A hexagonal crystal point standing in the box (x, y, w, h).
void Crystal(QPainter& p, qreal x, qreal y, qreal w, qreal h, const QColor& fill) {
    const QPolygonF outline{
        {x + w / 2, y}, {x + w, y + h * 0.3}, {x + w, y + h}, {x, y + h}, {x, y + h * 0.3}};
    p.setPen(Pen(kQuartzEdge));
    p.setBrush(fill);
    p.drawPolygon(outline);
    p.drawLine(QPointF(x + w / 2, y), QPointF(x + w / 2, y + h));
    p.setPen(Pen(kPaper, 0.8));
    p.drawLine(QPointF(x + w * 0.25, y + h * 0.35), QPointF(x + w * 0.25, y + h * 0.9));
}

void Magnifier(QPainter& p, qreal cx, qreal cy, qreal r) {
    p.setPen(Pen(kInk, 1.6));
    p.drawLine(QPointF(cx + r * 0.7, cy + r * 0.7), QPointF(cx + r * 1.9, cy + r * 1.9));
    p.setPen(Pen(kInk, 1.2));
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawEllipse(QPointF(cx, cy), r, r);
}

void MapPin(QPainter& p, qreal cx, qreal top, qreal r) {
    QPainterPath path;
    path.moveTo(cx, top + r * 3.2);
    path.arcTo(QRectF(cx - r, top, 2 * r, 2 * r), 225, -270);
    path.closeSubpath();
    p.setPen(Pen(kPin.darker(140)));
    p.setBrush(kPin);
    p.drawPath(path);
    p.setBrush(kPaper);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(cx, top + r), r * 0.4, r * 0.4);
}

void Page(QPainter& p, qreal x, qreal y, qreal w, qreal h, int nLines) {
    p.setPen(Pen(kInk));
    p.setBrush(kPaper);
    p.drawRect(QRectF(x, y, w, h));
    p.setPen(Pen(QColor(0x80, 0x80, 0x90), 0.8));
    for (int i = 0; i < nLines; ++i) {
        const qreal ly = y + 2.5 + i * 2.2;
        p.drawLine(QPointF(x + 1.8, ly), QPointF(x + w - 1.8, ly));
    }
}

void Arrow(QPainter& p, bool bRight, const QColor& c) {
    QPolygonF arrow{{2, 9}, {9, 3}, {9, 6.5}, {17, 6.5}, {17, 11.5}, {9, 11.5}, {9, 15}};
    if (bRight) {
        for (QPointF& pt : arrow) {
            pt.setX(19 - pt.x());
        }
    }
    p.setPen(Pen(c.darker(150)));
    p.setBrush(c);
    p.drawPolygon(arrow);
}

// The session's trail: a round amber button with a chevron, unlike the index's arrows.
void TrailButton(QPainter& p, bool bForward) {
    const QColor amber(0xE0, 0x8A, 0x1E);
    p.setPen(Pen(amber.darker(160)));
    p.setBrush(amber);
    p.drawEllipse(QPointF(9.5, 9), 7.5, 7.5);
    QPolygonF chevron{{11.5, 4.5}, {7, 9}, {11.5, 13.5}};
    if (bForward) {
        for (QPointF& pt : chevron) {
            pt.setX(19 - pt.x());
        }
    }
    p.setPen(Pen(kPaper, 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(chevron);
}

void Marker(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kMarker.red(), kMarker.green(), kMarker.blue(), 200));
    p.drawRect(QRectF(1, 12.5, 17, 4));
}

void Pencil(QPainter& p) {
    const QPolygonF body{{4, 16}, {5, 12}, {14, 3}, {17, 6}, {8, 15}};
    p.setPen(Pen(kInk));
    p.setBrush(kMarker);
    p.drawPolygon(body);
    p.drawLine(QPointF(5, 12), QPointF(8, 15));
}

void PaintToolbar(QPainter& p, int nId) {
    switch (nId) {
    case ID_QUICKSEARCH_MINERAL:
        Crystal(p, 1.5, 1, 8, 12, kQuartz);
        Magnifier(p, 11, 9, 3.5);
        break;
    case ID_QUICKSEARCH_LOCALITY:
        MapPin(p, 6, 1, 3.5);
        Magnifier(p, 11, 9, 3.5);
        break;
    case ID_TOOL_NOT_ACTIVE: {
        QPen pen = Pen(kInk);
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(3, 3, 13, 12));
        break;
    }
    case ID_FILE_SAVE_AS:
        p.setPen(Pen(kInk));
        p.setBrush(QColor(0x4A, 0x6F, 0xA8));
        p.drawRoundedRect(QRectF(2, 1.5, 15, 15), 1.5, 1.5);
        p.setBrush(kPaper);
        p.drawRect(QRectF(5, 1.5, 9, 6));
        p.setBrush(QColor(0xD8, 0xD8, 0xD8));
        p.drawRect(QRectF(5, 10, 9, 6.5));
        break;
    case ID_FILE_PRINT:
        Page(p, 5, 1, 9, 6, 2);
        p.setPen(Pen(kInk));
        p.setBrush(QColor(0xC8, 0xC8, 0xD0));
        p.drawRoundedRect(QRectF(1.5, 7, 16, 7), 1.5, 1.5);
        p.setBrush(kPaper);
        p.drawRect(QRectF(5, 12, 9, 5));
        p.setBrush(kGreen);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(15, 9.3), 0.9, 0.9);
        break;
    case ID_FILE_PRINT_PREVIEW:
        Page(p, 2, 1, 11, 15, 6);
        Magnifier(p, 12, 10, 3.2);
        break;
    case ID_TOOL_32884:
        Page(p, 3, 1, 13, 16, 6);
        break;
    case ID_TOOL_32861:
        Page(p, 1.5, 1, 10, 13, 5);
        Page(p, 7.5, 4, 10, 13, 5);
        break;
    case ID_TOOL_32885:
        p.setPen(Pen(kInk));
        p.setBrush(QColor(0xB0, 0x80, 0x50));
        p.drawRect(QRectF(3, 3, 13, 14));
        Page(p, 5, 1, 9, 11, 4);
        break;
    case ID_TOOL_32871:
    case ID_VIEW_IMAGE_PHOTOS:
        p.setPen(Pen(kInk));
        p.setBrush(QColor(0x50, 0x50, 0x58));
        p.drawRoundedRect(QRectF(1.5, 5, 16, 11), 1.5, 1.5);
        p.drawRect(QRectF(6, 3, 7, 2));
        p.setBrush(kQuartz);
        p.drawEllipse(QPointF(9.5, 10.5), 3.5, 3.5);
        if (nId == ID_TOOL_32871) {
            p.setBrush(kAmethyst);
            p.drawEllipse(QPointF(9.5, 10.5), 1.6, 1.6);
        }
        break;
    case ID_EDIT_FIND:
        p.setPen(Pen(kInk, 1.2));
        p.setBrush(QColor(0x40, 0x40, 0x48));
        p.drawEllipse(QPointF(5, 11), 3.8, 3.8);
        p.drawEllipse(QPointF(14, 11), 3.8, 3.8);
        p.drawRect(QRectF(6.5, 7, 6, 3));
        p.setBrush(kQuartz);
        p.drawEllipse(QPointF(5, 11), 2, 2);
        p.drawEllipse(QPointF(14, 11), 2, 2);
        break;
    case ID_FILE_NEW:
        Page(p, 1.5, 1, 11, 16, 0);
        p.setPen(Pen(kInk, 0.9));
        for (int i = 0; i < 5; ++i) {
            p.drawLine(QPointF(3.5, 3.5 + i * 3), QPointF(10.5, 3.5 + i * 3));
        }
        Crystal(p, 11, 5, 6.5, 11, kAmethyst);
        break;
    case ID_LOCALITY_BROWSER:
        p.setPen(Pen(kInk, 1.0));
        p.drawLine(QPointF(4, 3), QPointF(4, 15));
        p.drawLine(QPointF(4, 8), QPointF(9, 8));
        p.drawLine(QPointF(4, 15), QPointF(9, 15));
        p.setBrush(kGreen);
        p.drawRect(QRectF(1.5, 1, 5, 4));
        p.setBrush(kQuartz);
        p.drawRect(QRectF(9, 6, 8, 4));
        p.drawRect(QRectF(9, 13, 8, 4));
        break;
    case ID_PROPERTY_SEARCH: {
        QPainterPath flask;
        flask.moveTo(7, 1.5);
        flask.lineTo(12, 1.5);
        flask.lineTo(12, 7);
        flask.lineTo(17, 16.5);
        flask.lineTo(2, 16.5);
        flask.lineTo(7, 7);
        flask.closeSubpath();
        p.setPen(Pen(kInk));
        p.setBrush(kPaper);
        p.drawPath(flask);
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawPolygon(QPolygonF{{4.6, 11.5}, {14.4, 11.5}, {16.2, 15.6}, {2.8, 15.6}});
        break;
    }
    case ID_TEXT_ARTICLES:
        p.setPen(Pen(kInk));
        p.setBrush(kPaper);
        p.drawPolygon(QPolygonF{{9.5, 4}, {2, 2}, {2, 15}, {9.5, 17}});
        p.drawPolygon(QPolygonF{{9.5, 4}, {17, 2}, {17, 15}, {9.5, 17}});
        p.setPen(Pen(QColor(0x80, 0x80, 0x90), 0.8));
        for (int i = 0; i < 4; ++i) {
            p.drawLine(QPointF(3.5, 5 + i * 2.5), QPointF(8, 6 + i * 2.5));
            p.drawLine(QPointF(11, 6 + i * 2.5), QPointF(15.5, 5 + i * 2.5));
        }
        break;
    case ID_INFORMATION_PAGE: {
        p.setPen(Pen(QColor(0x25, 0x55, 0x9A)));
        p.setBrush(QColor(0x3C, 0x7C, 0xD0));
        p.drawEllipse(QPointF(9.5, 9), 7.5, 7.5);
        p.setPen(Qt::NoPen);
        p.setBrush(kPaper);
        p.drawEllipse(QPointF(9.5, 5), 1.3, 1.3);
        p.drawRoundedRect(QRectF(8.4, 7.5, 2.2, 6.5), 0.8, 0.8);
        break;
    }
    case ID_SHOW_LAST_REPORT: {
        QPainterPath path;
        path.moveTo(15, 15);
        path.cubicTo(17, 8, 12, 5, 7, 5.5);
        p.setPen(Pen(kGreen.darker(120), 2.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.setPen(Pen(kGreen.darker(150)));
        p.setBrush(kGreen);
        p.drawPolygon(QPolygonF{{2, 5.5}, {8, 1.5}, {8, 9.5}});
        break;
    }
    case ID_SHOW_PREVIOUS_ENTRY:
        Arrow(p, false, QColor(0x3C, 0x7C, 0xD0));
        break;
    case ID_SHOW_NEXT_ENTRY:
        Arrow(p, true, QColor(0x3C, 0x7C, 0xD0));
        break;
    case ID_REPORT_BACK:
    case ID_REPORT_FORWARD:
        TrailButton(p, nId == ID_REPORT_FORWARD);
        break;
    case ID_SHOW_HIGHLIGHTED_MINERAL:
        Marker(p);
        Crystal(p, 5.5, 1, 8, 13, kQuartz);
        break;
    case ID_SHOW_HIGHLIGHTED_LOCALITY:
        Marker(p);
        MapPin(p, 9.5, 1, 3.8);
        break;
    case ID_EDIT_MINERAL_ENTRY:
        Page(p, 1.5, 1, 11, 15, 5);
        Pencil(p);
        break;
    default:
        break;
    }
}

void PaintApplication(QPainter& p) {
    // 64-unit grid: a rounded tile with a cluster of three crystal points.
    QLinearGradient bg(0, 0, 0, 64);
    bg.setColorAt(0, QColor(0x2B, 0x4C, 0x7E));
    bg.setColorAt(1, QColor(0x14, 0x25, 0x40));
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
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
    point(8, 14, 26, kAmethyst);
    point(40, 14, 30, kAmethyst);
    point(22, 20, 44, kQuartz);
}
} // namespace

QIcon MakePaintedIcon(IconPainter painter, int nGridWidth, int nGridHeight) {
    return QIcon(new PaintedIconEngine(std::move(painter), nGridWidth, nGridHeight));
}

QIcon ToolbarIcon(int nId) {
    return MakePaintedIcon([nId](QPainter& p) { PaintToolbar(p, nId); }, 19, 18);
}

QIcon ApplicationIcon() {
    return MakePaintedIcon(PaintApplication, 64, 64);
}

QPixmap ApplicationPicture(int nSize, qreal dDevicePixelRatio) {
    return ApplicationIcon().pixmap(QSize(nSize, nSize), dDevicePixelRatio);
}
