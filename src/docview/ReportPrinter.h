#pragma once

#include "platform/AppSettings.h"

#include <QRect>
#include <QSize>

class QPainter;
class QPrinter;
class QTextDocument;

// The page loop: a document laid out at the printer's resolution on the paper less the
// margins, page after page, a line never split by a page edge.
class ReportPrinter final {
public:
    // Margins in twips: left, top, right, bottom.
    ReportPrinter(const QTextDocument& document, const Rect32& rcMargins);

    // Prints the pages the printer's range asks for (all when it asks for none) and returns
    // how many were printed; in preview the margin guides are drawn on each page. The
    // printer is switched to full-page mode: the margins are the program's, not the driver's.
    int Print(QPrinter& printer, bool bPreview) const;

    // The printer paints a print preview's pages, not paper.
    static bool IsPreview(QPrinter& printer);
    // The text area of a page in device units for a paper of the given size in twips.
    static QRect BodyRect(const QSize& paperTwips, const Rect32& rcMargins, int nDpiX, int nDpiY);
    // Four dotted lines at the margins, each from the page's top or left edge across the
    // page, in the painter's current text colour.
    static void DrawMarginGuides(QPainter& painter, const QSize& paperTwips,
                                 const Rect32& rcMargins, int nDpiX, int nDpiY);

private:
    const QTextDocument& m_document;
    Rect32 m_rcMargins;
};
