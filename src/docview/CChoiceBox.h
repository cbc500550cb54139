#pragma once

#include "docview/CHelpDialog.h"
#include "docview/ChoiceBoxLayout.h"

#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class QPushButton;

// A message box whose buttons the caller names: an icon, the wrapped message and a centred
// row of buttons from one newline-separated string. Its result is the index of the button
// pressed.
class CChoiceBox final : public CHelpDialog {
    Q_OBJECT
public:
    // The icon field of a message-box style word.
    static constexpr unsigned kIconHand = 0x10;
    static constexpr unsigned kIconQuestion = 0x20;
    static constexpr unsigned kIconExclamation = 0x30;
    static constexpr unsigned kIconAsterisk = 0x40;
    // Button i has the control id kFirstButtonId + i, and ends the dialog with it.
    static constexpr int kFirstButtonId = 10;
    static constexpr int kStaticId = 65535;

    // `helpTable`, when given, holds one row per button and the (0, 0) row; the box fills in
    // the buttons' control ids.
    CChoiceBox(const QString& text, const QString& caption, const QString& buttons,
               unsigned styleWord, HelpPair* helpTable, QWidget* parent);

    void SetDefaultIndex(int index);
    void SetCancelIndex(int index) { m_nCancel = index; }
    int GetDefaultIndex() const { return m_nDefault; }
    int GetCancelIndex() const { return m_nCancel; }

    const HelpPair* GetHelpIds() const override { return m_pHelpTable; }
    // The icon field of the style: 1 stop, 2 question, 3 exclamation, 4 information, else 0.
    int IconKind() const { return m_nIconKind; }
    QPushButton* Button(int index) const;
    QLabel* TextLabel() const { return m_pText; }
    QLabel* IconLabel() const { return m_pIcon; }
    const ChoiceBoxLayout& Layout() const { return m_layout; }
    // The index a dialog result stands for.
    int IndexFromResult(int result) const;

    void reject() override;

protected:
    void OnInitDialog() override;

private:
    void LayOut();

    QString m_strText;
    QStringList m_lstButtons;
    int m_nIconKind = 0;
    int m_nDefault = 0;
    int m_nCancel = -1;
    HelpPair* m_pHelpTable;
    QLabel* m_pIcon = nullptr;
    QLabel* m_pText = nullptr;
    std::vector<QPushButton*> m_lstButtonControls;
    ChoiceBoxLayout m_layout;
};

// Runs a dialog modally and returns its result; tests drive it without blocking.
using DialogRun = std::function<int(QDialog& dialog)>;

// Shows a button message box and returns the index of the button chosen, or the cancel index
// when it is cancelled. With no buttons nothing is shown and the cancel index (0 for none) is
// returned.
int ChoiceBox(const QString& text, const QString& caption, const QString& buttons, unsigned style,
              int defaultIndex, int cancelIndex, HelpPair* helpTable, QWidget* parent,
              const DialogRun& run);
