#pragma once

#include "sheet/DialogRunner.h"
#include "sheet/UserMessages.h"

#include <QDialog>
#include <QMessageBox>
#include <QString>

#include <functional>
#include <vector>

struct ShownMessage {
    QString m_strText;
    QString m_strCaption;
    QMessageBox::Icon m_nIcon;
};

class RecordingMessages final : public UserMessages {
public:
    void Show(QWidget*, const QString& strText, const QString& strCaption,
              QMessageBox::Icon nIcon) override {
        m_lstShown.push_back({strText, strCaption, nIcon});
    }
    std::vector<QString> Texts() const {
        std::vector<QString> lst;
        for (const ShownMessage& shown : m_lstShown) {
            lst.push_back(shown.m_strText);
        }
        return lst;
    }
    std::vector<ShownMessage> m_lstShown;
};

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
