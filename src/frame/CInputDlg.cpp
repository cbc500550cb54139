/*
 * Asks for one line of text. The caller sets m_strTitle and m_strText, runs exec, which copies
 * them into the window, and reads m_strText back after OK. The validator limits typing, while
 * accept checks the length once more before it stores the text.
 */
#include "CInputDlg.h"

#include "DialogUnits.h"
#include "resourceids/ResourceIds.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QValidator>

namespace {
// The edit box neither scrolls nor takes more than the limit: typing stops at its right edge
// or at the limit, whichever comes first. Text put in by the program is not checked here.
class EditLimitValidator final : public QValidator {
public:
    // The edit box is the validator's parent, so the validator is deleted with it and m_pEdit does
    // not dangle.
    explicit EditLimitValidator(QLineEdit* pEdit) : QValidator(pEdit), m_pEdit(pEdit) {}

    State validate(QString& input, int&) const override {
        if (input.size() > CInputDlg::kMaxChars) {
            return Invalid;
        }
        const QMargins margins = m_pEdit->textMargins();
        const int nRoom = m_pEdit->contentsRect().width() - margins.left() - margins.right() - 6;
        // Invalid makes the edit box refuse the keystroke. Without positive room, as in a very
        // narrow box, the width test is skipped and just the character limit counts.
        if (nRoom > 0 && m_pEdit->fontMetrics().horizontalAdvance(input) > nRoom) {
            return Invalid;
        }
        return Acceptable;
    }

private:
    QLineEdit* m_pEdit;
};
} // namespace

CInputDlg::CInputDlg(QWidget* pParent) : QDialog(pParent) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(DialogUnits::SansSerif8());
    const DialogUnits du(font());
    setFixedSize(du.Size(252, 21));

    m_pEdit = new QLineEdit(this);
    m_pEdit->setObjectName(QString::number(IDC_INPUT_EDIT));
    m_pEdit->setGeometry(du.Rect(4, 4, 190, 13));
    m_pEdit->setValidator(new EditLimitValidator(m_pEdit));

    auto* pOk = new QPushButton(QStringLiteral("OK"), this);
    pOk->setObjectName(QStringLiteral("IDOK"));
    pOk->setDefault(true);
    pOk->setGeometry(du.Rect(198, 3, 50, 14));
    connect(pOk, &QPushButton::clicked, this, &QDialog::accept);
}

QString CInputDlg::LengthMessage(int nMax) {
    return QStringLiteral("Please enter no more than %1 characters.").arg(nMax);
}

int CInputDlg::exec() {
    m_pEdit->setText(m_strText);
    setWindowTitle(m_strTitle);
    m_pEdit->setFocus();
    return QDialog::exec();
}

// setText bypasses the validator, so a preset text can be too long: 512 characters pass, 513 bring
// the message and keep the dialog open with m_strText unchanged.
void CInputDlg::accept() {
    const QString strText = m_pEdit->text();
    if (strText.size() > kMaxChars) {
        QMessageBox::warning(this, windowTitle(), LengthMessage(kMaxChars));
        m_pEdit->setFocus();
        m_pEdit->selectAll();
        return;
    }
    m_strText = strText;
    QDialog::accept();
}
