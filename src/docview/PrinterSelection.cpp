/*
 * Remembers a printer name and, once chosen, a paper size and orientation, and carries them to and
 * from QPrinter objects. ConfigurePrinter sets a printer up from the selection and Adopt takes the
 * result of a dialog back. The default printer is followed until SelectByName succeeds or Adopt
 * meets a different queue.
 */
#include "docview/PrinterSelection.h"

#include <QPrinter>
#include <QPrinterInfo>

PrinterSelection::PrinterSelection() {
    Refresh();
}

bool PrinterSelection::AnyPrinterInstalled() {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

QString PrinterSelection::DefaultPrinterName() {
    return QPrinterInfo::defaultPrinterName();
}

void PrinterSelection::Refresh() {
    if (m_bFollowsDefault) {
        const QString strDefault = QPrinterInfo::defaultPrinterName();
        // Paper chosen for the old default printer goes with it; the new one brings its own.
        if (strDefault != m_strPrinterName) {
            m_bPaperChosen = false;
        }
        m_strPrinterName = strDefault;
    }
}

bool PrinterSelection::SelectByName(const QString& strName) {
    if (strName.isEmpty() || !QPrinterInfo::availablePrinterNames().contains(strName)) {
        return false;
    }
    // Paper chosen earlier stays in force for the new queue.
    m_strPrinterName = strName;
    m_bFollowsDefault = false;
    return true;
}

void PrinterSelection::ConfigurePrinter(QPrinter& printer) const {
    // A queue removed since it was selected counts as no printer here, but its name is kept and is
    // used again if it returns.
    if (!m_strPrinterName.isEmpty() &&
        QPrinterInfo::availablePrinterNames().contains(m_strPrinterName)) {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(m_strPrinterName);
    } else {
        // The paper the view lays out for when there is no printer.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::Letter));
    }
    // Comes last so that chosen paper replaces the Letter size set above.
    if (m_bPaperChosen) {
        printer.setPageSize(m_pageSize);
        printer.setPageOrientation(m_nOrientation);
    }
}

void PrinterSelection::Adopt(const QPrinter& printer) {
    // Output to PDF leaves the queue as it was, but its paper is still taken over below.
    if (printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty()) {
        // Another queue picked in a dialog is the user's choice, no longer the default's.
        if (printer.printerName() != m_strPrinterName) {
            m_bFollowsDefault = false;
        }
        m_strPrinterName = printer.printerName();
    }
    m_pageSize = printer.pageLayout().pageSize();
    m_nOrientation = printer.pageLayout().orientation();
    m_bPaperChosen = true;
}

QSize PrinterSelection::PaperSizeTwips() const {
    if (m_strPrinterName.isEmpty() && !m_bPaperChosen) {
        return {kNoPrinterWidthTwips, kNoPrinterHeightTwips};
    }
    QPageSize size = m_pageSize;
    QPageLayout::Orientation orientation = m_nOrientation;
    // Without chosen paper the queue's own default counts, upright.
    if (!m_bPaperChosen) {
        size = QPrinterInfo::printerInfo(m_strPrinterName).defaultPageSize();
        orientation = QPageLayout::Portrait;
    }
    // A queue that no longer exists reports no valid size, and Letter stands in.
    if (!size.isValid()) {
        return {kNoPrinterWidthTwips, kNoPrinterHeightTwips};
    }
    QSizeF points = size.size(QPageSize::Point);
    if (orientation == QPageLayout::Landscape) {
        points.transpose();
    }
    // A point is 20 twips: Letter, 612 by 792 points, gives 12240 by 15840, and landscape swaps
    // the two.
    return {qRound(points.width() * 20), qRound(points.height() * 20)};
}
