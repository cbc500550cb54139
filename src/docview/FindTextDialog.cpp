/*
 * Builds a find dialog that does no searching of its own: a press of Find Next emits findNext with
 * the text and flags read from the widgets at that moment. The press does not close the dialog, so
 * a search can be repeated, and UpdateButton keeps the button disabled while there is no text.
 */
#include "FindTextDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

FindTextDialog::FindTextDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("FindTextDialog");
    setWindowTitle("Find");
    setModal(false);

    // The widgets belong to their Qt parents, so the member pointers need no deleting.
    auto* label = new QLabel("Fi&nd what:", this);
    m_pEdit = new QLineEdit(this);
    m_pEdit->setObjectName("findWhat");
    label->setBuddy(m_pEdit);
    m_pWholeWord = new QCheckBox("Match &whole word only", this);
    m_pMatchCase = new QCheckBox("Match &case", this);
    auto* direction = new QGroupBox("Direction", this);
    // Radio buttons with the same parent exclude each other, so m_pUp alone tells the direction
    // and the other button needs no member.
    m_pUp = new QRadioButton("&Up", direction);
    auto* down = new QRadioButton("&Down", direction);
    down->setChecked(true);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(m_pUp);
    directionLayout->addWidget(down);

    m_pFindNext = new QPushButton("&Find Next", this);
    m_pFindNext->setObjectName("findNext");
    m_pFindNext->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);

    auto* findRow = new QHBoxLayout;
    findRow->addWidget(label);
    findRow->addWidget(m_pEdit, 1);
    auto* options = new QHBoxLayout;
    auto* checks = new QVBoxLayout;
    checks->addWidget(m_pWholeWord);
    checks->addWidget(m_pMatchCase);
    options->addLayout(checks);
    options->addWidget(direction);
    auto* left = new QVBoxLayout;
    left->addLayout(findRow);
    left->addLayout(options);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_pFindNext);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    connect(m_pEdit, &QLineEdit::textChanged, this, &FindTextDialog::UpdateButton);
    connect(m_pFindNext, &QPushButton::clicked, this,
            [this] { emit findNext(FindWhat(), Flags()); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    // An edit that starts empty sends no textChanged, so the button's first state is set here.
    UpdateButton();
}

void FindTextDialog::SetFindText(const QString& text) {
    m_pEdit->setText(text);
    // With the text selected, typing replaces it at once.
    m_pEdit->selectAll();
}

QString FindTextDialog::FindWhat() const {
    return m_pEdit->text();
}

// With nothing ticked and Down chosen, the flags are empty: forwards, any case, parts of words
// included.
QTextDocument::FindFlags FindTextDialog::Flags() const {
    QTextDocument::FindFlags flags;
    if (m_pWholeWord->isChecked()) {
        flags |= QTextDocument::FindWholeWords;
    }
    if (m_pMatchCase->isChecked()) {
        flags |= QTextDocument::FindCaseSensitively;
    }
    if (m_pUp->isChecked()) {
        flags |= QTextDocument::FindBackward;
    }
    return flags;
}

void FindTextDialog::UpdateButton() {
    m_pFindNext->setEnabled(!m_pEdit->text().isEmpty());
}
