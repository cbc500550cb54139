#pragma once

#include <QAbstractTextDocumentLayout>
#include <QBasicTimer>

#include <cstdint>
#include <vector>

class QTextBlockFormat;
class QTextBlock;
class QTextLayout;

// A document layout for shown text that is a plain flow of paragraphs (see Suits). It places
// every paragraph exactly where Qt's own layout would, but keeps only each paragraph's
// vertical extent: a paragraph's own line layout is filled only while it is near the screen
// or asked about, and every other paragraph is measured with a line layout that is thrown
// away. A long report thus holds no line layouts for the paragraphs nobody looks at.
//
// Like Qt's, it measures the first screen at once and the rest in the background; until then
// documentSize() extrapolates the height from the share measured. It knows no pages and no
// paint device: it is for a document shown on screen.
class ParagraphFlowLayout final : public QAbstractTextDocumentLayout {
    Q_OBJECT
    // The names the text controls look for on a document layout.
    Q_PROPERTY(int cursorWidth READ CursorWidth WRITE SetCursorWidth)
    Q_PROPERTY(bool contentHasAlignment READ ContentHasAlignment)

public:
    explicit ParagraphFlowLayout(QTextDocument* doc);

    // The document holds nothing this layout does not draw as Qt's would: no frames or tables,
    // no lists, no pictures or other objects, no rules, and a root frame without border or
    // background.
    static bool Suits(const QTextDocument& doc);

    void draw(QPainter* painter, const PaintContext& context) override;
    int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override;
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame* frame) const override;
    // Leaves the block's own layout filled: callers read its lines next.
    QRectF blockBoundingRect(const QTextBlock& block) const override;

    int CursorWidth() const { return m_nCursorWidth; }
    void SetCursorWidth(int width) { m_nCursorWidth = width; }
    bool ContentHasAlignment() const { return m_bContentHasAlignment; }

    // Measures the rest of the document now; the new size is reported from the event loop.
    void FinishMeasuring();
    bool IsMeasured() const;
    // How many blocks keep a filled line layout of their own.
    int KeptLayoutCount() const { return static_cast<int>(m_lstKept.size()); }

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // A block's place in 1/64 pixel: where its layout sits, and its lines' top and bottom.
    struct BlockSpan {
        int32_t m_nY;
        int32_t m_nTop;
        int32_t m_nBottom;
    };

    void Restart();
    // Measures blocks while `more()` holds, into their own layouts where `keep(number, y)`;
    // false once every block is measured.
    template <typename More, typename Keep> bool MeasureWhile(More more, Keep keep) const;
    void MeasureToY(qreal y) const;
    void MeasureToBlock(int number) const;
    // Lays out the block's lines into `layout` at the layout position `y`; returns the flow's
    // y below the block.
    int32_t LayOutLines(QTextLayout& layout, const QTextBlock& block,
                        const QTextBlockFormat& format, int32_t y) const;
    // The block's own layout, filled and placed.
    QTextLayout* Fill(const QTextBlock& block) const;
    void ForgetLayoutsAwayFrom(const QRectF& clip);
    void ClearKept() const;
    QSizeF CurrentSize() const;
    void ReportSize();

    // The root frame, worked out once per layout run.
    int32_t m_nLeft = 0;      // where lines start
    int32_t m_nRight = 0;     // where they end
    int32_t m_nTopStart = 0;  // the flow's first y
    int32_t m_nBottomEnd = 0; // the frame's bottom edge below the flow
    int32_t m_nNewContentsWidth = 0;
    int32_t m_nMarginWidth = 0;
    int32_t m_nLeftMargin = 0;
    int32_t m_nRightMargin = 0;

    mutable std::vector<BlockSpan> m_spans;    // the blocks measured so far, in order
    mutable int32_t m_nFlowY = 0;              // the flow's y below the last measured block
    mutable int32_t m_nContentsWidth = 0;      // the widest line so far, with its margin
    mutable int m_nMeasuredChars = 0;          // where the next block to measure starts
    mutable qreal m_dPreviousBottomMargin = 0; // of the last measured block
    mutable std::vector<int> m_lstKept;        // blocks whose own layout is filled
    mutable bool m_bContentHasAlignment = false;
    mutable bool m_bMeasured = true;   // every block is measured
    mutable bool m_bWidthGrew = false; // a line wider than the page was found since the last report
    mutable QBasicTimer m_measureTimer;
    qint64 m_nStepMs = 0;   // how long the next background step may run
    bool m_bActive = false; // the document has a page size to lay out in
    int m_nCursorWidth = 1;
    QSizeF m_lastReported;
};
