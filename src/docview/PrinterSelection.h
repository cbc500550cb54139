#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QSize>
#include <QString>

class QPrinter;

// The printer the program prints to, kept for the run by the application object: a CUPS
// queue by name (empty when none is installed) and the paper chosen in Page Setup. A CUPS
// queue is reached by its name alone: its driver and device belong to the print server.
class PrinterSelection final {
public:
    // Letter, the paper assumed when there is no printer at all.
    static constexpr int kNoPrinterWidthTwips = 12240;
    static constexpr int kNoPrinterHeightTwips = 15840;

    // Follows the system's default printer, if there is one.
    PrinterSelection();
    struct AskLater {};
    // Follows the default printer as well, but the first Refresh asks which it is: the
    // program's start-up asks once the print system has loaded.
    explicit PrinterSelection(AskLater) {}

    static bool AnyPrinterInstalled();
    // The print server's default queue now; empty when there is none.
    static QString DefaultPrinterName();

    // A selection that follows the default printer takes the current default; one made by
    // name or in a dialog stays.
    void Refresh();
    // Selects an installed queue for the run; false, selection unchanged, when none has it.
    bool SelectByName(const QString& strName);
    const QString& PrinterName() const { return m_strPrinterName; }
    bool FollowsDefault() const { return m_bFollowsDefault; }

    // Points a printer at the selection: its queue, or PDF output when there is no queue,
    // with the chosen paper and orientation.
    void ConfigurePrinter(QPrinter& printer) const;
    // Takes over what a print or page-setup dialog chose.
    void Adopt(const QPrinter& printer);

    // The whole sheet of the selected paper in twips (paper for no printer: Letter).
    QSize PaperSizeTwips() const;

private:
    QString m_strPrinterName;
    bool m_bFollowsDefault = true;
    bool m_bPaperChosen = false;
    QPageSize m_pageSize;
    QPageLayout::Orientation m_nOrientation = QPageLayout::Portrait;
};
