#pragma once

#include "platform/AppSettings.h"

#include <QImage>
#include <QSize>
#include <QTextDocument>

class QPainter;

// What the range layout needs to know of the view that shows the text.
struct RangeLayoutParams {
    int m_nWordWrap = 0;      // the view's word-wrap mode
    int m_nClientWidthPx = 0; // the view's client width
    int m_nDpiX = 96;         // display pixels per logical inch
    int m_nDpiY = 96;
    int m_nPaperWidthTwips = 0;
    int m_nMarginLeftTwips = 0;
    int m_nMarginRightTwips = 0;
    bool m_bHorzScrollBar = false;
};

// Where a range is laid out, in twips, and its size in hundredths of a millimetre.
struct RangeExtent {
    Rect32 m_rcTwips;
    QSize m_sizeHimetric;
};

// The characters [start, end) of a document (end -1: to the end of the text), laid out as the
// view wraps them: measured, drawn, or drawn into a picture. The source must be laid out at
// the width the view's word-wrap mode gives.
class RangeRenderer final {
public:
    RangeRenderer(const QTextDocument& source, int start, int end, const RangeLayoutParams& params);
    RangeRenderer(const RangeRenderer&) = delete;
    RangeRenderer& operator=(const RangeRenderer&) = delete;

    // A range that formats nothing measures 5760 by 241 twips; every range gets three
    // pixels more height, and one twip more when the view scrolls sideways.
    const RangeExtent& Extent() const { return m_extent; }
    // Draws in pixels at the display resolution, the range's top left at 0, 0.
    void Draw(QPainter& painter) const;
    // Drawn at the display resolution times `devicePixelRatio` on white, the picture's
    // physical size that of the extent. A side longer than kMaxPictureSidePx device pixels is
    // cut there: the picture shows the range's top left.
    QImage Picture(qreal devicePixelRatio) const;
    static constexpr int kMaxPictureSidePx = 2048;

    // Pictures or other objects lie in the range: its picture needs every colour.
    bool HoldsObjects() const { return m_bPictures; }

private:
    RangeLayoutParams m_params;
    mutable QTextDocument m_range; // drawing lays it out
    RangeExtent m_extent;
    bool m_bPictures = false;
};

// The layout rectangle's right edge in twips for the view's word-wrap mode: none keeps 32767,
// the window uses the client width less the text inset, the printed line the paper width less
// the side margins.
int RangeLayoutRightTwips(const RangeLayoutParams& params);
// Twips to hundredths of a millimetre, rounded half away from zero.
int TwipsToHimetric(int twips);
