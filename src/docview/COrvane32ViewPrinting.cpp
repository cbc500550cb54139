// The view's printing: Print, Print Direct, Print Preview, Page Setup, printer changes.
#include "docview/COrvane32View.h"

#include "docview/CMarginsDlg.h"
#include "docview/COrvane32Doc.h"
#include "docview/DocTypeOptions.h"
#include "docview/PrintContext.h"
#include "docview/PrinterSelection.h"
#include "docview/ReportPrinter.h"
#include "docview/ScopedWaitCursor.h"
#include "platform/AnsiCodec.h"
#include "platform/Measurement.h"
#include "reports/ReportMessages.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStandardPaths>

namespace {
constexpr const char* kPrintFailed = "The report could not be printed.";

// Without any printer a direct print goes to a PDF file named after the document, in the
// user's documents: the current folder is the database's, which is never written to.
QString PdfPathFor(const COrvane32Doc* pDoc) {
    // Slashes become underscores so that a title cannot name a folder: "Iron/Zinc" gives
    // Iron_Zinc.pdf. No document and an empty title both end at the fixed name.
    QString strName = pDoc ? QString::fromStdString(AnsiToUtf8(pDoc->GetTitle())) : QString();
    strName.replace(QLatin1Char('/'), QLatin1Char('_'));
    if (strName.isEmpty()) {
        strName = QStringLiteral("Orvane32");
    }
    QString strFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (strFolder.isEmpty() || !QFileInfo(strFolder).isDir()) {
        strFolder = QDir::homePath();
    }
    return QDir(strFolder).absoluteFilePath(strName + QStringLiteral(".pdf"));
}
} // namespace

int COrvane32View::RunDialog(QDialog& dialog) const {
    // A runner set in the print context stands in for exec(); callers compare its result with
    // QDialog::Accepted in the same way.
    if (m_pPrint != nullptr && m_pPrint->m_fnRunDialog) {
        return m_pPrint->m_fnRunDialog(dialog);
    }
    return dialog.exec();
}

int COrvane32View::PrintPages(QPrinter& printer, bool bPreview) const {
    // Printed as built, whatever the view's zoom and palette.
    const auto loaded = const_cast<COrvane32View*>(this)->LoadedLook();
    // The page count is computed before `loaded` is destroyed, so the guard covers the whole page
    // loop.
    return ReportPrinter(*document(), m_rcMargin).Print(printer, bPreview);
}

bool COrvane32View::OnFilePrint() {
    return RunPrintJob(true);
}

bool COrvane32View::OnFilePrintDirect() {
    return RunPrintJob(false);
}

bool COrvane32View::RunPrintJob(bool bShowDialog) {
    if (m_pPrint == nullptr) {
        return false;
    }
    // Set before any dialog opens, because a dialog runs its own event loop and a settings change
    // can arrive there; OnSettingChange ignores it while this is true.
    m_bPrintJobActive = true;
    QPrinter printer(QPrinter::HighResolution);
    m_pPrint->m_printer.ConfigurePrinter(printer);
    // Must follow ConfigurePrinter, which settles the output format; a PDF goes to a file and so
    // needs a name.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        printer.setOutputFileName(PdfPathFor(m_pDoc));
    }
    if (m_pDoc) {
        printer.setDocName(QString::fromStdString(AnsiToUtf8(m_pDoc->GetTitle())));
    }
    bool bPrint = true;
    if (bShowDialog) {
        QPrintDialog dialog(&printer, this);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        bPrint = RunDialog(dialog) == QDialog::Accepted;
        // The choice is kept only when accepted, and before printing, so it stands even if the job
        // then fails. A cancelled dialog leaves the earlier choice alone.
        if (bPrint) {
            m_pPrint->m_printer.Adopt(printer);
        }
    }
    bool bPrinted = false;
    if (bPrint) {
        ScopedWaitCursor wait;
        // Zero pages counts as failure. A cancelled dialog never gets here, so it brings no
        // message.
        bPrinted = PrintPages(printer, false) > 0;
        if (!bPrinted && m_pDoc) {
            m_pDoc->Context().m_messages.Show(kPrintFailed, COrvane32Doc::kAppName,
                                              MessageIcon::Warning);
        }
    }
    // Sent after a cancelled or failed job too, and while the flag is still set, so that a
    // settings change arriving meanwhile does not start a second broadcast.
    m_pPrint->m_fnBroadcastPrinterChange(false);
    m_bPrintJobActive = false;
    return bPrinted;
}

void COrvane32View::OnFilePrintPreview() {
    if (m_pPrint == nullptr) {
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    m_pPrint->m_printer.ConfigurePrinter(printer);
    QPrintPreviewDialog dialog(&printer, this);
    auto* pPreview = dialog.findChild<QPrintPreviewWidget*>();
    // Guides go on the preview's pages only, never on paper.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* pPrinter) {
        // Runs each time the preview asks for its pages, so it picks up the margins as they are at
        // that moment.
        ScopedWaitCursor wait;
        PrintPages(*pPrinter, ReportPrinter::IsPreview(*pPrinter));
    });
    if (pPreview != nullptr) {
        pPreview->setViewMode(m_pPrint->m_nPreviewPages == 2 ? QPrintPreviewWidget::FacingPagesView
                                                             : QPrintPreviewWidget::SinglePageView);
    }
    // The dialog's Print and Page setup buttons run the view's own commands, which keep the
    // margins, the printer choice and the other views in step.
    bool bPrintAfter = false;
    // The buttons are found by their translated captions. One whose caption does not match keeps
    // Qt's own behaviour.
    for (QAction* pAction : dialog.findChildren<QAction*>()) {
        const QString strText = pAction->text();
        if (strText == QPrintPreviewDialog::tr("Print")) {
            // Qt's own handler has to go first, or it would run as well as the one connected
            // below.
            disconnect(pAction, &QAction::triggered, nullptr, nullptr);
            connect(pAction, &QAction::triggered, &dialog, [&dialog, &bPrintAfter] {
                // Only noted here: printing waits until the preview has closed. The captured
                // locals outlive the dialog, so the references stay valid.
                bPrintAfter = true;
                dialog.accept();
            });
        } else if (strText == QPrintPreviewDialog::tr("Page setup")) {
            disconnect(pAction, &QAction::triggered, nullptr, nullptr);
            connect(pAction, &QAction::triggered, &dialog, [this, &printer, pPreview] {
                // Page Setup works on a QPrinter of its own, so the preview's printer is
                // configured again from the shared selection before the pages are redrawn.
                OnFilePageSetup();
                m_pPrint->m_printer.ConfigurePrinter(printer);
                if (pPreview != nullptr) {
                    pPreview->updatePreview();
                }
            });
        }
    }
    dialog.resize(dialog.sizeHint().expandedTo(QSize(900, 700)));
    RunDialog(dialog);
    // The page view is remembered however the dialog was closed, and the next preview opens with
    // it.
    if (pPreview != nullptr) {
        m_pPrint->m_nPreviewPages =
            pPreview->viewMode() == QPrintPreviewWidget::FacingPagesView ? 2 : 1;
    }
    // Starts a new job with its own printer and the print dialog; the preview's printer is not
    // reused.
    if (bPrintAfter) {
        OnFilePrint();
    }
}

void COrvane32View::OnFilePageSetup() {
    if (m_pPrint == nullptr) {
        return;
    }
    // The system dialog needs a printer to set up; without one the program's own margins
    // dialog takes its place.
    if (PrinterSelection::AnyPrinterInstalled()) {
        RunSystemPageSetup();
    } else {
        RunMarginsDialog();
    }
}

bool COrvane32View::RunSystemPageSetup() {
    const int nScale = PageSetupScale(m_pPrint->m_units.GetCurrentUnit());
    const bool bMetric = nScale == 2540;
    const QPageLayout::Unit nUnit = bMetric ? QPageLayout::Millimeter : QPageLayout::Inch;
    // Turns whole page-setup units into the layout's unit and, in back(), the other way: at 2540
    // to the inch, 2540 / 100 gives 25.4 mm.
    const double dPerUnit = bMetric ? 100.0 : 1000.0;
    auto shown = [&](int nTwips) { return TwipsToPageSetup(nTwips, nScale) / dPerUnit; };

    QPrinter printer(QPrinter::HighResolution);
    m_pPrint->m_printer.ConfigurePrinter(printer);
    // The margins are the program's: the driver's printable area does not clamp them.
    printer.setFullPage(true);
    // This is a copy, taken after setFullPage so that it carries that mode. setMargins reads its
    // numbers in the layout's current unit, so setUnits comes first, and nothing reaches the
    // printer until setPageLayout.
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(nUnit);
    layout.setMargins(QMarginsF(shown(m_rcMargin.left), shown(m_rcMargin.top),
                                shown(m_rcMargin.right), shown(m_rcMargin.bottom)));
    printer.setPageLayout(layout);

    QPageSetupDialog dialog(&printer, this);
    if (RunDialog(dialog) != QDialog::Accepted) {
        return false;
    }
    // Read in the unit they were written in, whatever unit the dialog left in the layout. Rounding
    // in back() keeps a product just under 2540 from being cut to 2539.
    const QMarginsF margins = printer.pageLayout().margins(nUnit);
    auto back = [&](double dValue) { return PageSetupToTwips(qRound(dValue * dPerUnit), nScale); };
    m_rcMargin = Rect32{back(margins.left()), back(margins.top()), back(margins.right()),
                        back(margins.bottom())};
    if (m_pDoc) {
        m_pDoc->Context().m_settings.m_rcPageMargin = m_rcMargin;
    }
    // The margins, the settings and the printer are all updated before the broadcast, so that
    // whoever it reaches finds the new values.
    m_pPrint->m_printer.Adopt(printer);
    m_pPrint->m_fnBroadcastPrinterChange(false);
    return true;
}

void COrvane32View::RunMarginsDialog() {
    if (!m_pDoc) {
        return;
    }
    // The constructor takes top, right, left, bottom, unlike Rect32's left, top, right, bottom;
    // swapped arguments would still compile.
    CMarginsDlg dialog(m_rcMargin.top, m_rcMargin.right, m_rcMargin.left, m_rcMargin.bottom,
                       m_pPrint->m_units, m_pDoc->Context().m_messages, this);
    if (RunDialog(dialog) != QDialog::Accepted) {
        return;
    }
    m_rcMargin = Rect32{dialog.m_nLeftMargin, dialog.m_nTopMargin, dialog.m_nRightMargin,
                        dialog.m_nBottomMargin};
    m_pDoc->Context().m_settings.m_rcPageMargin = m_rcMargin;
    m_pPrint->m_fnBroadcastPrinterChange(false);
}

void COrvane32View::OnPrinterChanged() {
    const QSize paper = m_pPrint != nullptr ? m_pPrint->m_printer.PaperSizeTwips()
                                            : QSize(PrinterSelection::kNoPrinterWidthTwips,
                                                    PrinterSelection::kNoPrinterHeightTwips);
    const bool bPaperChanged = paper != m_sizePaper;
    m_sizePaper = paper;
    // Page Setup may change the margins on the same paper; the printed line follows both.
    if (m_nWordWrap == kWrapToRuler &&
        (bPaperChanged || lineWrapColumnOrWidth() != PrintedLinePixels())) {
        WrapChanged();
    }
}

void COrvane32View::OnSettingChange(const QString& strSection) {
    // A change during a job is dropped, not queued; the job's own broadcast follows at its end.
    if (m_pPrint == nullptr || m_bPrintJobActive) {
        return;
    }
    if (strSection.compare(QLatin1String("windows"), Qt::CaseInsensitive) == 0) {
        m_pPrint->m_fnBroadcastPrinterChange(true);
    }
}
