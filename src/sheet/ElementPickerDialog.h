#pragma once

#include <QDialog>

#include <array>

#include "database/PropertyQuery.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QToolButton;

// The Search page's editor of an elements condition: a periodic table to pick from, the
// symbols as text for the keyboard, and how the formula must hold them.
class ElementPickerDialog final : public QDialog {
    Q_OBJECT

public:
    ElementPickerDialog(const ElementCondition& condition, QWidget* pParent);

    ElementCondition Condition() const;

    QLineEdit* SymbolsEdit() const { return m_pSymbols; }
    QComboBox* RuleBox() const { return m_pRule; }
    QCheckBox* HydrogenOxygenBox() const { return m_pHydrogenOxygen; }
    QToolButton* ElementButton(int z) const { return m_aButtons[static_cast<size_t>(z)]; }

private:
    void OnButtonToggled();
    void OnSymbolsEdited();
    void UpdateState();

    std::array<QToolButton*, ElementSet::kMaxElement + 1> m_aButtons{};
    QLineEdit* m_pSymbols = nullptr;
    QComboBox* m_pRule = nullptr;
    QCheckBox* m_pHydrogenOxygen = nullptr;
    QDialogButtonBox* m_pButtons = nullptr;
    ElementSet m_elements;
    bool m_bSyncing = false;
};
