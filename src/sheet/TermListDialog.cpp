/*
 * Lets the user tick terms in a list that can be narrowed by typing, and gives the ticked ones
 * back through Checked. The ticks live in the list items alone; the filter hides rows without
 * changing them, so a ticked row still counts while it is hidden. Typing moves the current row to
 * a match, and a change to an item updates whether OK can be pressed.
 */
#include "sheet/TermListDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TermListDialog::TermListDialog(const QString& strTitle, const QStringList& lstChoices,
                               const QStringList& lstChecked, QWidget* pParent)
    : QDialog(pParent) {
    setWindowTitle(strTitle);
    m_pFilter = new QLineEdit(this);
    m_pFilter->setPlaceholderText(QStringLiteral("Type to narrow the list"));
    m_pList = new QListWidget(this);
    for (const QString& strChoice : lstChoices) {
        auto* pItem = new QListWidgetItem(strChoice, m_pList);
        pItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // A term in lstChecked that is not among the choices gets no row, so Checked does not
        // return it.
        pItem->setCheckState(lstChecked.contains(strChoice) ? Qt::Checked : Qt::Unchecked);
    }
    if (m_pList->count() > 0) {
        m_pList->setCurrentRow(0);
    }
    m_pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(m_pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pFilter, &QLineEdit::textEdited, this, &TermListDialog::OnFilterEdited);
    // Connected after the list is filled, so adding the items does not trigger it; the call at the
    // end of the constructor sets the first state of OK.
    connect(m_pList, &QListWidget::itemChanged, this, &TermListDialog::UpdateState);

    auto* pFilterLabel = new QLabel(QStringLiteral("&Find:"), this);
    pFilterLabel->setBuddy(m_pFilter);
    auto* pListLabel = new QLabel(QStringLiteral("Any of the &ticked ones (Space ticks):"), this);
    pListLabel->setBuddy(m_pList);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pFilterLabel);
    pLayout->addWidget(m_pFilter);
    pLayout->addWidget(pListLabel);
    pLayout->addWidget(m_pList, 1);
    pLayout->addWidget(m_pButtons);
    resize(320, 380);
    UpdateState();
}

// The result follows the order of the list, not the order of ticking.
QStringList TermListDialog::Checked() const {
    QStringList lst;
    for (int i = 0; i < m_pList->count(); ++i) {
        if (m_pList->item(i)->checkState() == Qt::Checked) {
            lst.append(m_pList->item(i)->text());
        }
    }
    return lst;
}

void TermListDialog::OnFilterEdited(const QString& strText) {
    QListWidgetItem* pFirst = nullptr;
    for (int i = 0; i < m_pList->count(); ++i) {
        QListWidgetItem* pItem = m_pList->item(i);
        pItem->setHidden(!pItem->text().contains(strText, Qt::CaseInsensitive));
        // The first visible row is taken, then replaced by an exact match further down: typing
        // "red" passes over "brownish red" if "red" itself follows. Empty text leaves all rows
        // visible.
        if (!pItem->isHidden() &&
            (pFirst == nullptr || pItem->text().compare(strText, Qt::CaseInsensitive) == 0)) {
            pFirst = pItem;
        }
    }
    // Space then ticks the term typed, or else what the filter left first; never a hidden
    // item.
    if (pFirst != nullptr) {
        m_pList->setCurrentItem(pFirst);
    }
}

void TermListDialog::UpdateState() {
    // At least one tick is needed, so an accepted dialog does not return an empty list.
    m_pButtons->button(QDialogButtonBox::Ok)->setEnabled(!Checked().isEmpty());
}
