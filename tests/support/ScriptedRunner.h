#pragma once

#include "sheet/DialogRunner.h"

#include <QDialog>

#include <functional>

// Shows the dialog without blocking, lets the test drive it, then reports its result. A
// script that leaves the dialog open counts as a cancel.
class ScriptedRunner final : public DialogRunner {
public:
    std::function<void(QDialog&)> m_script;
    int m_nRuns = 0;

    int Run(QDialog& dialog) override {
        ++m_nRuns;
        dialog.setResult(QDialog::Rejected);
        dialog.open();
        if (m_script) {
            m_script(dialog);
        }
        const int nResult = dialog.isVisible() ? int(QDialog::Rejected) : dialog.result();
        dialog.hide();
        return nResult;
    }
};
