/*
 * Edits a property range as one or two typed figures. Range parses the two edits afresh at each
 * call, and UpdateState, run on every change, uses that result to show the hint and to enable OK,
 * so the dialog keeps no range of its own.
 */
#include "sheet/RangeEditorDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

RangeEditorDialog::RangeEditorDialog(const QString& strTitle, const PropertyRange& range,
                                     QWidget* pParent)
    : QDialog(pParent) {
    setWindowTitle(strTitle);
    m_pFrom = new QLineEdit(this);
    m_pTo = new QLineEdit(this);
    if (range.m_bKnown) {
        // Each bound is formatted as a range of equal ends to get its single figure. When both
        // bounds are equal the second edit stays blank, which Range reads back as one figure.
        PropertyRange low{true, range.m_nMin, range.m_nMin};
        m_pFrom->setText(QString::fromLatin1(FormatPropertyRange(low)));
        if (range.m_nMax != range.m_nMin) {
            PropertyRange high{true, range.m_nMax, range.m_nMax};
            m_pTo->setText(QString::fromLatin1(FormatPropertyRange(high)));
        }
    }
    m_pHint = new QLabel(this);
    m_pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(m_pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pFrom, &QLineEdit::textChanged, this, &RangeEditorDialog::UpdateState);
    connect(m_pTo, &QLineEdit::textChanged, this, &RangeEditorDialog::UpdateState);

    auto* pForm = new QFormLayout();
    pForm->addRow(QStringLiteral("&From:"), m_pFrom);
    pForm->addRow(QStringLiteral("&To (if a range):"), m_pTo);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pForm);
    pLayout->addWidget(m_pHint);
    pLayout->addWidget(m_pButtons);
    // The edits were filled before their signals were connected, so the first state is set here.
    UpdateState();
}

PropertyRange RangeEditorDialog::Range() const {
    const std::string from = m_pFrom->text().trimmed().toStdString();
    const std::string to = m_pTo->text().trimmed().toStdString();
    PropertyRange range;
    bool calculated = false;
    if (from.empty() ||
        !ParsePropertyRange(to.empty() ? from : from + "-" + to, range, calculated) || calculated) {
        return PropertyRange();
    }
    return range;
}

void RangeEditorDialog::UpdateState() {
    const bool ok = Range().m_bKnown;
    m_pHint->setText(ok ? QString()
                        : QStringLiteral("Type a figure such as 3.5, or two for a range."));
    m_pButtons->button(QDialogButtonBox::Ok)->setEnabled(ok);
}
