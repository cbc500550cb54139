#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

// The one-line prompt (dialog 237): the caption is the prompt, one edit box and OK.
class CInputDlg final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxChars = 512;

    explicit CInputDlg(QWidget* pParent = nullptr);

    QString m_strText;
    QString m_strTitle;

    int exec() override;
    void accept() override;
    QLineEdit* Edit() const { return m_pEdit; }

    // The standard length message of the dialog data exchange.
    static QString LengthMessage(int nMax);

private:
    QLineEdit* m_pEdit;
};
