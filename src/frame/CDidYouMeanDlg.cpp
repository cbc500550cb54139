/*
 * Offers the closest known names for one that was not found and keeps the user's pick. Clicking a
 * row, activating it or pressing Show leads to Choose, which stores the current row's text and
 * accepts. Cancel and Esc reject without storing, so Chosen stays empty.
 */
#include "CDidYouMeanDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CDidYouMeanDlg::CDidYouMeanDlg(const QString& strTyped, const QStringList& lstNames,
                               QWidget* pParent)
    : QDialog(pParent), m_pList(new QListWidget(this)) {
    setWindowTitle(QStringLiteral("Orvane32"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* pLayout = new QVBoxLayout(this);
    auto* pHeading = new QLabel(Heading(strTyped), this);
    // The heading repeats what the user typed; left to guess the format, the label could render
    // typed tags as markup.
    pHeading->setTextFormat(Qt::PlainText);
    pLayout->addWidget(pHeading);
    m_pList->addItems(lstNames);
    // With a current row from the start, Enter or Show works at once. An empty list has no current
    // item, and Choose then leaves the dialog open.
    m_pList->setCurrentRow(0);
    // A click is enough: the list is short and each row is a report.
    connect(m_pList, &QListWidget::itemClicked, this, &CDidYouMeanDlg::Choose);
    connect(m_pList, &QListWidget::itemActivated, this, &CDidYouMeanDlg::Choose);
    pLayout->addWidget(m_pList);
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    pButtons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Show"));
    connect(pButtons, &QDialogButtonBox::accepted, this, &CDidYouMeanDlg::Choose);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    pLayout->addWidget(pButtons);
    m_pList->setFocus();
}

QString CDidYouMeanDlg::Heading(const QString& strTyped) {
    return QStringLiteral("No mineral named '%1'. Did you mean:").arg(strTyped);
}

void CDidYouMeanDlg::Choose() {
    if (QListWidgetItem* pItem = m_pList->currentItem()) {
        m_strChosen = pItem->text();
        accept();
    }
}
