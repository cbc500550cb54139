#pragma once

#include "docview/CHelpDialog.h"

#include <functional>

class MeasureUnitTable;
class PrinterSelection;
class QDialog;

// What the view's printing works with, owned by the application object.
struct PrintContext {
    PrinterSelection& m_printer;
    const MeasureUnitTable& m_units;
    // 1 or 2 pages side by side in print preview; 0 reads as 1.
    int& m_nPreviewPages;
    // Tells every view that the printer may have changed; true refreshes the selection first.
    std::function<void(bool bRefresh)> m_fnBroadcastPrinterChange;
    // Runs a modal dialog and returns its result; tests drive the dialogs through it.
    std::function<int(QDialog&)> m_fnRunDialog;
};
