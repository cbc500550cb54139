#include "docview/ReportPrinter.h"

#include "platform/MulDiv.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <memory>

namespace {
// The guides run to this many device units at least, and always across the whole page.
constexpr int kGuideLength = 10000;

QSize PaperTwips(const QPrinter& printer) {
    const QSizeF points = printer.pageLayout().fullRect(QPageLayout::Point).size();
    return {qRound(points.width() * 20), qRound(points.height() * 20)};
}
} // namespace

ReportPrinter::ReportPrinter(const QTextDocument& document, const Rect32& rcMargins)
    : m_document(document), m_rcMargins(rcMargins) {}

bool ReportPrinter::IsPreview(QPrinter& printer) {
    // The preview widget swaps in its own engine, which records pictures of the pages.
    const QPaintEngine* pEngine = printer.paintEngine();
    return pEngine != nullptr && pEngine->type() == QPaintEngine::Picture;
}

QRect ReportPrinter::BodyRect(const QSize& paperTwips, const Rect32& rcMargins, int nDpiX,
                              int nDpiY) {
    const int nLeft = MulDiv(rcMargins.left, nDpiX, 1440);
    const int nTop = MulDiv(rcMargins.top, nDpiY, 1440);
    const int nRight = MulDiv(paperTwips.width() - rcMargins.right, nDpiX, 1440);
    const int nBottom = MulDiv(paperTwips.height() - rcMargins.bottom, nDpiY, 1440);
    return QRect(QPoint(nLeft, nTop), QPoint(nRight - 1, nBottom - 1));
}

void ReportPrinter::DrawMarginGuides(QPainter& painter, const QSize& paperTwips,
                                     const Rect32& rcMargins, int nDpiX, int nDpiY) {
    const int nLeft = MulDiv(rcMargins.left, nDpiX, 1440);
    const int nTop = MulDiv(rcMargins.top, nDpiY, 1440);
    const int nRight = MulDiv(paperTwips.width() - rcMargins.right, nDpiX, 1440);
    const int nBottom = MulDiv(paperTwips.height() - rcMargins.bottom, nDpiY, 1440);
    const int nWide = std::max(kGuideLength, MulDiv(paperTwips.width(), nDpiX, 1440));
    const int nHigh = std::max(kGuideLength, MulDiv(paperTwips.height(), nDpiY, 1440));
    painter.save();
    QPen pen(painter.pen().color(), 0, Qt::DotLine);
    painter.setPen(pen);
    painter.drawLine(0, nTop, nWide, nTop);
    painter.drawLine(nLeft, 0, nLeft, nHigh);
    painter.drawLine(0, nBottom, nWide, nBottom);
    painter.drawLine(nRight, 0, nRight, nHigh);
    painter.restore();
}

int ReportPrinter::Print(QPrinter& printer, bool bPreview) const {
    printer.setFullPage(true);
    const int nDpiX = printer.logicalDpiX();
    const int nDpiY = printer.logicalDpiY();
    const QSize paper = PaperTwips(printer);
    const QRect body = BodyRect(paper, m_rcMargins, nDpiX, nDpiY);
    if (body.width() <= 0 || body.height() <= 0) {
        return 0;
    }

    // A copy laid out for the paper, in the printer's units, so the report's point sizes
    // come out true and the view's own layout is left alone.
    std::unique_ptr<QTextDocument> pages(m_document.clone());
    pages->documentLayout()->setPaintDevice(&printer);
    pages->setDocumentMargin(0);
    // A window that does not wrap leaves that in the document; paper always wraps, or the
    // ends of long lines would be lost past the page's edge.
    QTextOption option = pages->defaultTextOption();
    if (option.wrapMode() == QTextOption::NoWrap) {
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        pages->setDefaultTextOption(option);
    }
    pages->setPageSize(body.size());
    const int nPageCount = pages->pageCount();

    int nFrom = 1;
    int nTo = nPageCount;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        nFrom = std::max(1, printer.fromPage());
        nTo = std::min(nPageCount, printer.toPage() > 0 ? printer.toPage() : nPageCount);
    }
    // The job starts only with a page to print: begun, it would put out at least a blank one.
    QPainter painter;
    if (nFrom > nTo || !painter.begin(&printer)) {
        return 0;
    }

    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    int nPrinted = 0;
    for (int nPage = nFrom; nPage <= nTo; ++nPage) {
        if (nPrinted > 0 && !printer.newPage()) {
            break;
        }
        const QRectF slice(0, (nPage - 1) * body.height(), body.width(), body.height());
        painter.save();
        painter.translate(body.left(), body.top() - slice.top());
        painter.setClipRect(slice);
        // Lines of the pages before and after touch the slice's edges; drawn clipped they
        // would still leave their text in the output (a PDF's text layer), so the layout is
        // asked only for the lines strictly inside.
        context.clip = slice.adjusted(0, 0.5, 0, -0.5);
        pages->documentLayout()->draw(&painter, context);
        painter.restore();
        if (bPreview) {
            DrawMarginGuides(painter, paper, m_rcMargins, nDpiX, nDpiY);
        }
        ++nPrinted;
    }
    painter.end();
    return nPrinted;
}
