/*
 * Copies a range of a document into a document of its own, measures it and draws it as a picture.
 * The constructor does the measuring: it takes the line width from the wrap mode, copies no more
 * than a picture can show, and gets the height from the copy or, for a longer range, from the
 * source's layout. Draw and Picture only read that copy and the extent, so later edits of the
 * source do not reach them.
 */
#include "RangeRendering.h"

#include "docview/COrvane32View.h"
#include "docview/DocTypeOptions.h"
#include "richtext/qt/RichTextOps.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kTwipsPerInch = 1440;
constexpr int kMaxTwips = 32767;
constexpr int kEmptyWidthTwips = 5760;
constexpr int kEmptyHeightTwips = 241;
constexpr int kExtraPixels = 3;

// a * b / c rounded half away from zero, in 64 bits.
int MulDivRounded(int a, int b, int c) {
    const long long product = static_cast<long long>(a) * b;
    // Needs a positive c. With a = 1, b = 2540 and c = 1440, (2540 + 720) / 1440 gives 2, and a =
    // -1 gives -2.
    const long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

qreal TwipsToPixels(int twips, int dpi) {
    return static_cast<qreal>(twips) * dpi / kTwipsPerInch;
}

// Where the line that holds a character starts and ends, in the document's layout.
QTextLine LineAt(const QTextDocument& doc, int pos, qreal& blockTop) {
    const QTextBlock block = doc.findBlock(pos);
    blockTop = doc.documentLayout()->blockBoundingRect(block).top();
    const QTextLayout* layout = block.layout();
    // Line positions count from the top of their block, which is why blockTop is handed back
    // separately. Without a layout the line is invalid, and the callers use the block's top alone.
    return layout != nullptr ? layout->lineForTextPosition(pos - block.position()) : QTextLine();
}

qreal LineTop(const QTextDocument& doc, int pos) {
    qreal blockTop = 0;
    const QTextLine line = LineAt(doc, pos, blockTop);
    return blockTop + (line.isValid() ? line.y() : 0);
}

qreal LineBottom(const QTextDocument& doc, int pos) {
    qreal blockTop = 0;
    const QTextLine line = LineAt(doc, pos, blockTop);
    return blockTop + (line.isValid() ? line.y() + line.height() : 0);
}

int PixelsToTwips(qreal px, int dpi) {
    // Rounds up, so that a fraction of a pixel does not cut the last line.
    return static_cast<int>(std::ceil(px * kTwipsPerInch / std::max(1, dpi)));
}

} // namespace

int TwipsToHimetric(int twips) {
    return MulDivRounded(twips, 2540, kTwipsPerInch);
}

int RangeLayoutRightTwips(const RangeLayoutParams& params) {
    switch (params.m_nWordWrap) {
    case kWrapToWindow: {
        const int px = std::max(0, params.m_nClientWidthPx - COrvane32View::kInsetLeft);
        // 600 pixels left after the inset, at 96 dpi, give 9000 twips.
        return MulDivRounded(px, kTwipsPerInch, std::max(1, params.m_nDpiX));
    }
    case kWrapToRuler:
        return PrintedLineTwips(params.m_nPaperWidthTwips, Rect32{params.m_nMarginLeftTwips, 0,
                                                                  params.m_nMarginRightTwips, 0});
    default:
        return kMaxTwips;
    }
}

RangeRenderer::RangeRenderer(const QTextDocument& source, int start, int end,
                             const RangeLayoutParams& params)
    : m_params(params) {
    // Without a margin the text starts at the origin, and the extent covers the text alone.
    m_range.setDocumentMargin(0);
    m_range.setDefaultFont(source.defaultFont());
    m_range.setUndoRedoEnabled(false);
    // The count includes the final paragraph mark, so "abc" counts 4 and its last position is 3. A
    // negative end means up to there, and positions out of range are pulled in.
    const int last = std::max(0, source.characterCount() - 1);
    const int from = std::clamp(start, 0, last);
    const int to = end < 0 ? last : std::clamp(end, from, last);
    const int right = std::max(1, RangeLayoutRightTwips(params));
    const qreal widthPx = TwipsToPixels(right, params.m_nDpiX);

    Rect32& rc = m_extent.m_rcTwips;
    rc = Rect32{0, 0, right, kMaxTwips};
    if (from < to) {
        // Only what the picture can show is copied and laid out again; the height of a longer
        // range comes from the source, laid out at the same width as the view shows it.
        auto* layout = const_cast<QTextDocument&>(source).documentLayout();
        const qreal top = LineTop(source, from);
        int cut = to;
        // Looks for the text one full picture height below the range's first line. If that lies
        // before the end, the copy stops at the end of the paragraph found, but holds at least one
        // character.
        const int hit = layout->hitTest(QPointF(0, top + kMaxPictureSidePx), Qt::FuzzyHit);
        if (hit >= 0 && hit < to) {
            const QTextBlock block = source.findBlock(hit);
            cut = std::clamp(block.position() + block.length() - 1, from + 1, to);
        }
        // The cursor's constructor wants a non-const document, but the cursor only selects and
        // leaves the source unchanged.
        QTextCursor range(const_cast<QTextDocument*>(&source));
        range.setPosition(from);
        range.setPosition(cut, QTextCursor::KeepAnchor);
        QTextCursor(&m_range).insertFragment(QTextDocumentFragment(range));
        m_bPictures = RangeHasObject(range);
        // The width must be set before the height is asked for, since it decides where lines wrap.
        m_range.setTextWidth(widthPx);
        // A shortened copy cannot give the full height, so that is measured in the source, from
        // the top of the first line to the bottom of the line with the last character.
        const qreal heightPx = cut == to ? m_range.documentLayout()->documentSize().height()
                                         : LineBottom(source, to - 1) - top;
        rc.bottom = rc.top + PixelsToTwips(heightPx, params.m_nDpiY);
    } else {
        // Nothing to format.
        rc = Rect32{rc.left, rc.top, rc.left + kEmptyWidthTwips, rc.top + kEmptyHeightTwips};
    }
    // Three pixels' worth of twips; the division rounds toward zero.
    rc.bottom += kExtraPixels * (kTwipsPerInch / std::max(1, params.m_nDpiY));
    if (params.m_bHorzScrollBar) {
        rc.bottom += 1;
    }
    // The extent lies within the 32767-twip page the range is laid out on.
    m_extent.m_sizeHimetric = QSize(TwipsToHimetric(static_cast<int>(rc.Width())),
                                    TwipsToHimetric(static_cast<int>(rc.Height())));
}

// Draws at the painter's origin in unscaled pixels, so placing and scaling are up to the caller,
// whose painter state is restored.
void RangeRenderer::Draw(QPainter& painter) const {
    const Rect32& rc = m_extent.m_rcTwips;
    const QRectF clip(0, 0, TwipsToPixels(static_cast<int>(rc.Width()), m_params.m_nDpiX),
                      TwipsToPixels(static_cast<int>(rc.Height()), m_params.m_nDpiY));
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    m_range.drawContents(&painter, clip);
    painter.restore();
}

QImage RangeRenderer::Picture(qreal devicePixelRatio) const {
    const Rect32& rc = m_extent.m_rcTwips;
    const qreal ratio = std::max<qreal>(1.0, devicePixelRatio);
    auto side = [ratio](int twips, int dpi) {
        const int px = static_cast<int>(std::ceil(TwipsToPixels(twips, dpi) * ratio));
        // At least one pixel, as an image with an empty side would be null. At ratio 2 and 96 dpi,
        // 1440 twips give 192 pixels; a longer side is cut off at the limit.
        return std::clamp(px, 1, kMaxPictureSidePx);
    };
    QImage picture(side(static_cast<int>(rc.Width()), m_params.m_nDpiX),
                   side(static_cast<int>(rc.Height()), m_params.m_nDpiY), QImage::Format_RGB32);
    picture.fill(Qt::white);
    // The picture's physical size is the extent's, at any ratio.
    constexpr qreal kInchesPerMetre = 1000.0 / 25.4;
    // 96 dpi gives 3780 dots per metre at ratio 1 and 7559 at ratio 2.
    picture.setDotsPerMeterX(qRound(m_params.m_nDpiX * ratio * kInchesPerMetre));
    picture.setDotsPerMeterY(qRound(m_params.m_nDpiY * ratio * kInchesPerMetre));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Draw works in unscaled pixels, so scaling the painter fills the larger image with text drawn
    // at the finer resolution.
    painter.scale(ratio, ratio);
    Draw(painter);
    return picture;
}
