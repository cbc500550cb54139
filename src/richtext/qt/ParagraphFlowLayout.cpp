/*
 * Places a plain flow of paragraphs one below another and records, for each measured block, three
 * vertical positions in 1/64 pixel. documentChanged discards everything, measures the first
 * stretch at once and leaves the rest to a timer. MeasureWhile is the loop that extends m_spans;
 * painting, hit tests, block rectangles and page counts drive it as far as they need. The index in
 * m_spans is the block number, so blocks must be measured strictly in order. The lines live in the
 * blocks' own layouts: Fill rebuilds them at the recorded y, m_lstKept lists the filled ones, and
 * draw empties those far from what it painted.
 */
#include "ParagraphFlowLayout.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTimerEvent>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

namespace {

// Qt places text in units of 1/64 pixel, and turns a real into them by truncation; every
// length here goes the same way, so that the sums come out as Qt's do.
int32_t ToUnits(qreal r) {
    // The fraction is cut toward zero: 1.01 px is 64.64 and becomes 64 units, exactly one pixel.
    return static_cast<int32_t>(r * 64.0);
}

qreal ToReal(int32_t units) {
    return static_cast<qreal>(units) / 64.0;
}

// Rounds to a whole pixel, halves upward: 96 units (1.5 px) become 128, while 95 become 64. The
// mask clears the low six bits, which holds for negative lengths too: -40 gives -64.
int32_t RoundUnits(int32_t units) {
    return (units + 32) & -64;
}

// Measured before the document is first shown: a screen and more at every zoom.
constexpr qreal kEagerHeightPx = 2000;
// The background steps, and the time between their starts: input stays prompt while the rest
// is measured. The first steps are short, as a document may be replaced soon after it is
// shown (while the next report is built, with the event loop spun for its wait window).
constexpr qint64 kFirstStepMs = 1;
constexpr qint64 kStepMs = 8;
constexpr int kStepIntervalMs = 10;
// Kept layouts further than this many painted heights from the painted area are cleared.
constexpr qreal kKeepHeights = 2;
// A floor for low clips: a repaint 20 px high would otherwise reach only 40 px to either side and
// empty layouts still in view.
constexpr qreal kMinKeepPx = 600;

// Turns a leading or trailing alignment into a plain left or right one. In a right-to-left block
// AlignLeft means the leading side, so it comes out as AlignRight with AlignAbsolute set; an
// alignment already absolute, centred or justified keeps its side. LayOutLines relies on this when
// it tests the result for AlignLeft.
Qt::Alignment VisualAlignment(Qt::LayoutDirection direction, Qt::Alignment alignment) {
    if (!(alignment & Qt::AlignHorizontal_Mask)) {
        alignment |= Qt::AlignLeft;
    }
    if (!(alignment & Qt::AlignAbsolute) && (alignment & (Qt::AlignLeft | Qt::AlignRight))) {
        if (direction == Qt::RightToLeft) {
            alignment ^= (Qt::AlignLeft | Qt::AlignRight);
        }
        alignment |= Qt::AlignAbsolute;
    }
    return alignment;
}

struct LineHeights {
    // Subtracted from the line's y, so a negative value moves the line down inside its height.
    int32_t m_nAdjustment = 0;
    int32_t m_nHeight = 0; // how far the flow moves down
    int32_t m_nBottom = 0; // where the line ends below its top
};

LineHeights HeightsOf(const QTextBlockFormat& format, const QTextLine& line) {
    const qreal rawHeight = std::ceil(line.ascent() + line.descent() + line.leading());
    LineHeights heights;
    heights.m_nHeight = ToUnits(format.lineHeight(rawHeight, 1));
    heights.m_nBottom = ToUnits(format.lineHeight(line.height(), 1));
    const int type = format.lineHeightType();
    if (type == QTextBlockFormat::FixedHeight) {
        // Puts the baseline four fifths of the way down a fixed height. With a height of 20 px, an
        // ascent of 12 and no leading, this is 12 - 16 = -4, so the line sits 4 px lower and its
        // baseline 16 px below the flow's y.
        heights.m_nAdjustment = ToUnits(line.ascent() + std::max(line.leading(), qreal(0))) -
                                (heights.m_nHeight * 4) / 5;
    } else if (type == QTextBlockFormat::MinimumHeight) {
        // The extra room goes above the text: an 18 px line with a minimum of 30 gives -12 and
        // starts 12 px lower.
        heights.m_nAdjustment = ToUnits(line.height()) - heights.m_nHeight;
    }
    return heights;
}

void FillBackground(QPainter* painter, const QRectF& rect, const QBrush& brush,
                    const QPointF& origin) {
    painter->save();
    // A patterned brush then starts at the paragraph's corner; save and restore keep the changed
    // origin from reaching later painting.
    painter->setBrushOrigin(origin);
    painter->fillRect(rect, brush);
    painter->restore();
}

bool KeepNone(int, int32_t) {
    return false;
}

// Frees a block layout's lines and shaping data; the object itself belongs to the block.
void Empty(QTextLayout& layout) {
    // Beginning and ending without creating a line leaves lineCount() at 0, which Fill takes as
    // the sign that the block must be laid out again.
    layout.beginLayout();
    layout.endLayout();
    layout.setTextOption(QTextOption());
}

} // namespace

ParagraphFlowLayout::ParagraphFlowLayout(QTextDocument* doc) : QAbstractTextDocumentLayout(doc) {}

// Looks at the document's formats instead of walking its text, so one unsuitable format in
// allFormats() is enough to refuse the document.
bool ParagraphFlowLayout::Suits(const QTextDocument& doc) {
    const QTextFrame* root = doc.rootFrame();
    if (!root->childFrames().isEmpty()) {
        return false;
    }
    const QTextFrameFormat frameFormat = root->frameFormat();
    if (frameFormat.border() != 0 || frameFormat.background().style() != Qt::NoBrush) {
        return false;
    }
    const QList<QTextFormat> formats = doc.allFormats();
    for (const QTextFormat& format : formats) {
        if (format.isListFormat() || format.isTableFormat() || format.isTableCellFormat() ||
            format.isImageFormat()) {
            return false;
        }
        if (format.isCharFormat() && format.objectType() != QTextFormat::NoObject) {
            return false;
        }
        // An object index other than -1 ties the block to a text object such as a list, even where
        // no list format was met above.
        if (format.isBlockFormat() &&
            (format.objectIndex() != -1 ||
             format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))) {
            return false;
        }
    }
    return true;
}

void ParagraphFlowLayout::Restart() {
    ClearKept();
    m_measureTimer.stop();
    m_spans.clear();
    const QTextDocument* doc = document();
    // A page size of 0 by 0 means there is nothing to lay out in. The layout then counts as
    // measured, so MeasureWhile returns at once and the queries answer with empty results.
    m_bActive = !doc->pageSize().isNull();
    if (m_bActive) {
        // One allocation for a long report, not a trail of doublings left free in the heap.
        m_spans.reserve(static_cast<size_t>(doc->blockCount()));
    }

    const QTextFrameFormat frameFormat = doc->rootFrame()->frameFormat();
    const int32_t top = RoundUnits(ToUnits(frameFormat.topMargin()));
    const int32_t bottom = RoundUnits(ToUnits(frameFormat.bottomMargin()));
    m_nLeftMargin = RoundUnits(ToUnits(frameFormat.leftMargin()));
    m_nRightMargin = RoundUnits(ToUnits(frameFormat.rightMargin()));
    const int32_t border = RoundUnits(ToUnits(frameFormat.border()));
    const int32_t padding = RoundUnits(ToUnits(frameFormat.padding()));
    const qreal maxWidth = std::max(qreal(0), doc->pageSize().width());
    const int32_t frameWidth = ToUnits(frameFormat.width().value(maxWidth));
    // With a page 400 px wide, side margins of 4 px and no border or padding, the contents are 392
    // px wide, lines run from 4 to 396 and m_nMarginWidth is 8 px.
    m_nNewContentsWidth = frameWidth - 2 * (border + padding) - m_nLeftMargin - m_nRightMargin;
    m_nMarginWidth = 2 * (border + padding) + m_nLeftMargin + m_nRightMargin;
    m_nLeft = m_nLeftMargin + border + padding;
    m_nRight = m_nLeft + m_nNewContentsWidth;
    m_nTopStart = top + border + padding;
    m_nBottomEnd = border + padding + bottom;

    m_nFlowY = m_nTopStart;
    m_nContentsWidth = 0;
    m_nMeasuredChars = 0;
    m_dPreviousBottomMargin = 0;
    m_bContentHasAlignment = false;
    m_bMeasured = !m_bActive;
}

// Scratch layouts and the blocks' own layouts both go through here, so a block that Fill lays out
// later gets the same lines as when it was measured. Besides the lines it updates the widest line
// and the alignment flag, which describe the whole document.
int32_t ParagraphFlowLayout::LayOutLines(QTextLayout& layout, const QTextBlock& block,
                                         const QTextBlockFormat& format, int32_t y) const {
    const QTextDocument* doc = document();
    const Qt::LayoutDirection dir = block.textDirection();
    const bool rtl = dir == Qt::RightToLeft;

    int32_t extraMargin = 0;
    // Leaves room for the visible paragraph mark at the end side of the text: the right in a
    // left-to-right block, the left in a right-to-left one. The block indent goes to the opposite
    // side.
    if (doc->defaultTextOption().flags() & QTextOption::AddSpaceForLineAndParagraphSeparators) {
        const QFontMetricsF metrics(block.charFormat().font());
        extraMargin = ToUnits(metrics.horizontalAdvance(QChar(0x21B5)));
    }
    int32_t indent = 0;
    if (format.indent() != 0) {
        indent = ToUnits(format.indent() * doc->indentWidth());
    }
    const int32_t totalLeft = ToUnits(format.leftMargin()) + (rtl ? extraMargin : indent);
    const int32_t totalRight = ToUnits(format.rightMargin()) + (rtl ? indent : extraMargin);

    // The layout carries its place in the document, and line positions below are relative to it;
    // draw can therefore paint at an offset of (0, 0).
    layout.setPosition(QPointF(ToReal(m_nLeft), ToReal(y)));

    QTextOption option = doc->defaultTextOption();
    option.setTextDirection(dir);
    option.setTabs(format.tabPositions());
    Qt::Alignment align = doc->defaultTextOption().alignment();
    if (format.hasProperty(QTextFormat::BlockAlignment)) {
        align = format.alignment();
    }
    option.setAlignment(VisualAlignment(dir, align));
    if (format.nonBreakableLines() || doc->pageSize().width() < 0) {
        option.setWrapMode(QTextOption::ManualWrap);
    }
    layout.setTextOption(option);
    // Taken before the loop, because `option` is left at WordWrap after the first overlong word
    // and could no longer tell.
    const bool wordOrAnywhere = option.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere;

    const int32_t l = m_nLeft + totalLeft;
    const int32_t r = m_nRight - totalRight;
    int32_t flowY = y;
    int32_t bottom = 0;
    bool firstLine = true;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLeadingIncluded(true);
        int32_t textIndent = 0;
        if (firstLine) {
            textIndent = ToUnits(format.textIndent());
            firstLine = false;
        }
        // Negative block margins are cut off at the frame's edges here, but the text indent is
        // applied after that. A left margin of 20 px with an indent of -20 starts the first line
        // at the frame's left edge and the others 20 px further in.
        int32_t left = std::max(m_nLeft, l);
        int32_t right = std::min(m_nRight, r);
        if (rtl) {
            right -= textIndent;
        } else {
            left += textIndent;
        }
        line.setLineWidth(ToReal(right - left));
        if (ToUnits(line.naturalTextWidth()) > right - left) {
            // A word longer than the line: broken anywhere, and the line as wide as it.
            line.setLineWidth(ToReal(right - left));
            if (ToUnits(line.naturalTextWidth()) > right - left) {
                if (wordOrAnywhere) {
                    option.setWrapMode(QTextOption::WrapAnywhere);
                    layout.setTextOption(option);
                }
                line.setLineWidth(std::max<qreal>(line.naturalTextWidth(), ToReal(right - left)));
                // Later lines are first tried with whole words again.
                if (wordOrAnywhere) {
                    option.setWrapMode(QTextOption::WordWrap);
                    layout.setTextOption(option);
                }
            }
        }
        const LineHeights heights = HeightsOf(format, line);
        line.setPosition(
            QPointF(ToReal(left - m_nLeft), ToReal(flowY - y - heights.m_nAdjustment)));
        bottom = flowY + heights.m_nBottom;
        flowY += heights.m_nHeight;
        // Measured from m_nLeft, as line.x() is relative to the layout, so it compares directly
        // with m_nNewContentsWidth.
        m_nContentsWidth =
            std::max(m_nContentsWidth, ToUnits(line.x() + line.naturalTextWidth()) + totalRight);
    }
    layout.endLayout();
    if (!(layout.textOption().alignment() & Qt::AlignLeft)) {
        m_bContentHasAlignment = true;
    }
    // The step down and the line's bottom come from different line measures, so the last line may
    // end below the flow's y; the next block must start under both.
    return std::max(flowY, bottom);
}

// Resumes at the block whose number is m_spans.size() and adds one span per block until `more`
// says stop or the document ends. It is const, with mutable state, because const queries such as
// hitTest measure on demand. `more` is asked before each block, `keep` only for visible ones.
template <typename More, typename Keep>
bool ParagraphFlowLayout::MeasureWhile(More more, Keep keep) const {
    if (m_bMeasured) {
        return false;
    }
    const QTextDocument* doc = document();
    QTextBlock block =
        m_spans.empty() ? doc->begin() : doc->findBlockByNumber(static_cast<int>(m_spans.size()));
    const int32_t widthBefore = m_nContentsWidth;
    while (block.isValid() && more()) {
        const QTextBlockFormat format = block.blockFormat();
        // An invisible block keeps this empty span: it takes no height, but it must have an entry
        // or every later index would be off by one.
        BlockSpan span{m_nFlowY, m_nFlowY, m_nFlowY};
        if (block.isVisible()) {
            if (!m_spans.empty()) {
                // Neighbouring margins overlap instead of adding up: 8 px below one block and 12
                // px above the next leave a gap of 12. The first block's top margin is not used.
                m_nFlowY += ToUnits(std::max(format.topMargin(), m_dPreviousBottomMargin));
            }
            const int32_t y = m_nFlowY;
            const int number = static_cast<int>(m_spans.size());
            // A block about to be painted or read is laid out once, in its own layout.
            std::optional<QTextLayout> scratch;
            QTextLayout* layout = nullptr;
            if (keep(number, y)) {
                layout = block.layout();
                // The number goes on the list together with the lines, since only listed layouts
                // are ever emptied again.
                m_lstKept.push_back(number);
            } else {
                layout = &scratch.emplace(block);
            }
            m_nFlowY = LayOutLines(*layout, block, format, y);
            // Read while the scratch layout still exists; it is gone at the end of this pass.
            const QRectF rect = layout->boundingRect();
            span.m_nY = y;
            span.m_nTop = y + ToUnits(rect.top());
            span.m_nBottom = span.m_nTop + ToUnits(rect.height());
        }
        m_dPreviousBottomMargin = format.bottomMargin();
        m_spans.push_back(span);
        m_nMeasuredChars = block.position() + block.length();
        block = block.next();
    }
    // The background timer goes on to its next step, which reports the size.
    m_bMeasured = !block.isValid();
    // Only noted here, as measuring may happen inside a paint or a query; ReportSize sends the
    // repaint.
    if (m_nContentsWidth > widthBefore && m_nContentsWidth > m_nNewContentsWidth) {
        m_bWidthGrew = true;
    }
    return !m_bMeasured;
}

void ParagraphFlowLayout::MeasureToY(qreal y) const {
    const int32_t target = ToUnits(y);
    const int32_t keepFrom = target - ToUnits(kEagerHeightPx);
    // One block past the one that reaches `y`: a top margin may lift nothing above it.
    bool past = false;
    // With a target of 100 and the flow at 60, the next block may take it to 120; one more block
    // is measured and then it stops. Blocks starting up to 2000 px above the target keep their
    // lines, as they are likely to be painted next.
    MeasureWhile(
        [&] {
            if (m_nFlowY > target) {
                if (past) {
                    return false;
                }
                past = true;
            }
            return true;
        },
        [&](int, int32_t blockY) { return blockY >= keepFrom; });
}

// Stops once the span of `number` exists: for block 5 that is at six spans. Blocks passed on the
// way are measured with scratch layouts.
void ParagraphFlowLayout::MeasureToBlock(int number) const {
    MeasureWhile([&] { return static_cast<int>(m_spans.size()) <= number; },
                 [&](int measured, int32_t) { return measured == number; });
}

void ParagraphFlowLayout::FinishMeasuring() {
    MeasureWhile([] { return true; }, KeepNone);
}

bool ParagraphFlowLayout::IsMeasured() const {
    return m_bActive && m_bMeasured;
}

// The block must be visible and belong to this document. If its span is new, MeasureToBlock has
// already filled the layout; if the block was measured earlier and has no lines, they are made
// again at the recorded y. Since only a layout without lines is added to m_lstKept, no number gets
// in twice.
QTextLayout* ParagraphFlowLayout::Fill(const QTextBlock& block) const {
    QTextLayout* layout = block.layout();
    const int number = block.blockNumber();
    MeasureToBlock(number);
    if (layout->lineCount() == 0 && number < static_cast<int>(m_spans.size())) {
        LayOutLines(*layout, block, block.blockFormat(), m_spans[number].m_nY);
        m_lstKept.push_back(number);
    }
    return layout;
}

void ParagraphFlowLayout::ClearKept() const {
    const QTextDocument* doc = document();
    for (int number : m_lstKept) {
        const QTextBlock block = doc->findBlockByNumber(number);
        if (block.isValid()) {
            Empty(*block.layout());
        }
    }
    m_lstKept.clear();
}

void ParagraphFlowLayout::ForgetLayoutsAwayFrom(const QRectF& clip) {
    // A clip 800 px high keeps blocks within 1600 px above and below it; one 100 px high falls
    // back to 600 px.
    const qreal reach = std::max(kMinKeepPx, clip.height() * kKeepHeights);
    const int32_t from = ToUnits(clip.top() - reach);
    const int32_t to = ToUnits(clip.bottom() + reach);
    const QTextDocument* doc = document();
    // Empties the layout as well as answering; std::remove_if asks exactly once per element, so
    // each layout is visited once.
    auto away = [&](int number) {
        const BlockSpan& span = m_spans[number];
        if (span.m_nBottom >= from && span.m_nTop <= to) {
            return false;
        }
        const QTextBlock block = doc->findBlockByNumber(number);
        if (block.isValid()) {
            Empty(*block.layout());
        }
        return true;
    };
    m_lstKept.erase(std::remove_if(m_lstKept.begin(), m_lstKept.end(), away), m_lstKept.end());
}

QSizeF ParagraphFlowLayout::CurrentSize() const {
    if (!m_bActive) {
        return QSizeF(0, 0);
    }
    const qreal width = ToReal(std::max(m_nNewContentsWidth, m_nContentsWidth) + m_nMarginWidth);
    if (m_bMeasured) {
        return QSizeF(width, ToReal(m_nFlowY + m_nBottomEnd));
    }
    // The rest is assumed to run as long per character as what is measured.
    qreal flow = ToReal(m_nFlowY - m_nTopStart);
    if (m_nMeasuredChars > 0) {
        // If 1500 of 6000 characters took 3000 px, the whole flow is taken as 12000 px. The
        // frame's top and bottom are added afterwards, so they are not scaled.
        flow = flow * document()->characterCount() / m_nMeasuredChars;
    }
    return QSizeF(width, ToReal(m_nTopStart + m_nBottomEnd) + flow);
}

void ParagraphFlowLayout::ReportSize() {
    if (m_bWidthGrew) {
        // A line wider than the page widens what is painted of every block.
        m_bWidthGrew = false;
        emit update(QRectF(0, 0, INT_MAX, INT_MAX));
    }
    const QSizeF size = CurrentSize();
    // Most steps change the estimate a little; an unchanged size sends no signal.
    if (size != m_lastReported) {
        m_lastReported = size;
        emit documentSizeChanged(size);
    }
}

void ParagraphFlowLayout::documentChanged(int from, int charsRemoved, int charsAdded) {
    Q_UNUSED(from);
    Q_UNUSED(charsRemoved);
    Q_UNUSED(charsAdded);
    // Every block is measured anew; a layout left with lines would be taken as placed.
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        block.clearLayout();
    }
    // The numbers may belong to other blocks after the edit, and all layouts were cleared above,
    // so the list is dropped before Restart would walk it.
    m_lstKept.clear();
    Restart();
    if (!m_bActive) {
        return;
    }
    const int32_t eager = m_nTopStart + ToUnits(kEagerHeightPx);
    m_nStepMs = kFirstStepMs;
    // The blocks of this first stretch keep their lines, so the first paint need not lay them out
    // a second time.
    if (MeasureWhile([&] { return m_nFlowY < eager; }, [](int, int32_t) { return true; })) {
        m_measureTimer.start(kStepIntervalMs, this);
    }
    // The full update below already covers a grown width.
    m_bWidthGrew = false;
    ReportSize();
    emit update(QRectF(0, 0, INT_MAX, INT_MAX));
}

void ParagraphFlowLayout::timerEvent(QTimerEvent* event) {
    if (event->timerId() != m_measureTimer.timerId()) {
        QAbstractTextDocumentLayout::timerEvent(event);
        return;
    }
    QElapsedTimer step;
    step.start();
    int count = 0;
    const qint64 stepMs = m_nStepMs;
    // Steps run for 1, 2, 4 and then 8 ms.
    m_nStepMs = std::min(kStepMs, 2 * m_nStepMs);
    // The clock is read only at every 16th check, so a step measures at least 15 blocks, if that
    // many are left, before it can stop.
    MeasureWhile([&] { return (++count & 15) != 0 || step.elapsed() < stepMs; }, KeepNone);
    // Also reached when FinishMeasuring or a query did the last block: this tick then measures
    // nothing, stops the timer and reports the final size.
    if (m_bMeasured) {
        m_measureTimer.stop();
    }
    ReportSize();
}

void ParagraphFlowLayout::draw(QPainter* painter, const PaintContext& context) {
    if (!m_bActive) {
        return;
    }
    const QRectF& clip = context.clip;
    if (clip.isValid()) {
        MeasureToY(clip.bottom());
    } else {
        FinishMeasuring();
    }
    const QTextDocument* doc = document();
    const QSizeF size = CurrentSize();
    const QRectF frameClip =
        QRectF(QPointF(0, 0), size).adjusted(ToReal(m_nLeftMargin), 0, -ToReal(m_nRightMargin), 0);
    const QRectF lineClip = clip.isValid() ? (clip & frameClip) : frameClip;

    auto first = m_spans.begin();
    if (clip.isValid()) {
        // The search needs the bottoms in ascending order, which the downward flow provides; it
        // skips blocks ending above the clip.
        first = std::lower_bound(
            m_spans.begin(), m_spans.end(), clip.y(),
            [](const BlockSpan& span, qreal y) { return ToReal(span.m_nBottom) < y; });
    }
    QTextBlock block = doc->findBlockByNumber(static_cast<int>(first - m_spans.begin()));
    for (auto it = first; it != m_spans.end() && block.isValid(); ++it, block = block.next()) {
        if (clip.isValid() && ToReal(it->m_nTop) > clip.bottom()) {
            break;
        }
        if (!block.isVisible()) {
            continue;
        }
        // The block already has a span, so Fill adds nothing to m_spans. That matters, as growing
        // the vector would invalidate `it`.
        const QTextLayout* layout = Fill(block);
        QRectF r = layout->boundingRect();
        r.translate(layout->position());
        if (clip.isValid() && (r.bottom() < clip.y() || r.top() > clip.bottom())) {
            continue;
        }
        const QTextBlockFormat blockFormat = block.blockFormat();
        const QBrush background = blockFormat.background();
        if (background != Qt::NoBrush) {
            QRectF rect = r;
            // Unwrapped lines: the background spans the page, not just the text.
            if (doc->pageSize().width() <= 0) {
                rect.setRight(ToReal(ToUnits(size.width()) - m_nRightMargin));
            }
            FillBackground(painter, rect, background, r.topLeft());
        }

        QList<QTextLayout::FormatRange> selections;
        const int blockPos = block.position();
        const int blockLength = block.length();
        for (const Selection& range : context.selections) {
            // Positions become relative to the block. For a block at 100 with length 20, a
            // selection from 90 to 110 runs from -10 to 10 and is passed on as start -10, length
            // 20.
            const int selStart = range.cursor.selectionStart() - blockPos;
            const int selEnd = range.cursor.selectionEnd() - blockPos;
            if (selStart < blockLength && selEnd > 0 && selEnd > selStart) {
                selections.append({selStart, selEnd - selStart, range.format});
            } else if (!range.cursor.hasSelection() &&
                       range.format.hasProperty(QTextFormat::FullWidthSelection) &&
                       block.contains(range.cursor.position())) {
                const QTextLine line =
                    layout->lineForTextPosition(range.cursor.position() - blockPos);
                QTextLayout::FormatRange whole{line.textStart(), line.textLength(), range.format};
                if (whole.start + whole.length == blockLength - 1) {
                    ++whole.length; // with the paragraph's end
                }
                selections.append(whole);
            }
        }

        const QPen oldPen = painter->pen();
        // Text without a colour of its own is drawn with the painter's pen.
        painter->setPen(context.palette.color(QPalette::Text));
        layout->draw(painter, QPointF(0, 0), selections, lineClip);
        int cursor = context.cursorPosition;
        if ((cursor >= blockPos && cursor < blockPos + blockLength) ||
            (cursor < -1 && !layout->preeditAreaText().isEmpty())) {
            // Values below -1 count places inside the input method's text: -2 is its start, -3 one
            // character on. -1 shows no cursor.
            cursor = cursor < -1 ? layout->preeditAreaPosition() - (cursor + 2) : cursor - blockPos;
            layout->drawCursor(painter, QPointF(0, 0), cursor, m_nCursorWidth);
        }
        painter->setPen(oldPen);
    }
    if (clip.isValid()) {
        ForgetLayoutsAwayFrom(clip);
    } else {
        // Painting without a clip fills every visible block, so all of them are emptied again.
        ClearKept();
    }
}

int ParagraphFlowLayout::hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const {
    if (!m_bActive) {
        return accuracy == Qt::ExactHit ? -1 : 0;
    }
    // Afterwards the spans reach past the point or cover the whole document, so finding no block
    // below means the point lies under all the text.
    MeasureToY(point.y());
    const QTextDocument* doc = document();
    const int lastPos = doc->rootFrame()->lastPosition();
    const int32_t y = ToUnits(point.y());
    // The first block whose lines do not end above the point.
    const auto it =
        std::lower_bound(m_spans.begin(), m_spans.end(), y,
                         [](const BlockSpan& span, int32_t py) { return span.m_nBottom < py; });
    if (it == m_spans.end()) {
        return accuracy == Qt::ExactHit ? -1 : lastPos;
    }
    const QTextBlock block = doc->findBlockByNumber(static_cast<int>(it - m_spans.begin()));
    if (y < it->m_nTop || !block.isVisible()) {
        // Between two blocks: the start of the lower one.
        return accuracy == Qt::ExactHit ? -1 : std::clamp(block.position(), 0, lastPos);
    }
    const QTextLayout* layout = Fill(block);
    const QPointF pos = QPointF(ToReal(ToUnits(point.x())), ToReal(y)) - layout->position();
    bool exact = false;
    int off = 0;
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        const QRectF lr = line.naturalTextRect();
        if (lr.top() > pos.y()) {
            // A point in a gap between lines ends up at the boundary: lines above raise `off` to
            // their end, a line below limits it to its start. If the first line ends at 10 and the
            // second starts there, the result is 10.
            off = std::min(off, line.textStart());
        } else if (lr.bottom() <= pos.y()) {
            off = std::max(off, line.textStart() + line.textLength());
        } else {
            exact = lr.left() <= pos.x() && lr.right() >= pos.x();
            off = line.xToCursor(pos.x(), accuracy == Qt::ExactHit
                                              ? QTextLine::CursorOnCharacter
                                              : QTextLine::CursorBetweenCharacters);
            break;
        }
    }
    if (accuracy == Qt::ExactHit && !exact) {
        return -1;
    }
    return std::clamp(block.position() + off, 0, lastPos);
}

int ParagraphFlowLayout::pageCount() const {
    const qreal pageHeight = document()->pageSize().height();
    if (pageHeight <= 0) {
        return 1;
    }
    // An estimated height could give a wrong count, so the rest is measured first: 2500 px on
    // pages of 1000 make 3.
    const_cast<ParagraphFlowLayout*>(this)->FinishMeasuring();
    return static_cast<int>(std::ceil(CurrentSize().height() / pageHeight));
}

QSizeF ParagraphFlowLayout::documentSize() const {
    return CurrentSize();
}

QRectF ParagraphFlowLayout::frameBoundingRect(QTextFrame* frame) const {
    if (!m_bActive || frame != document()->rootFrame()) {
        return QRectF();
    }
    return QRectF(QPointF(0, 0), CurrentSize());
}

QRectF ParagraphFlowLayout::blockBoundingRect(const QTextBlock& block) const {
    if (!m_bActive || !block.isValid() || !block.isVisible()) {
        return QRectF();
    }
    const QTextLayout* layout = Fill(block);
    QRectF rect = layout->boundingRect();
    // The lines' own offset inside the layout is dropped; the rectangle starts at the layout's
    // position.
    rect.moveTopLeft(layout->position());
    return rect;
}
