#pragma once

#include <QDialog>

#include "database/MineralProperties.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;

// The Search page's editor of a hardness or specific-gravity range: one figure or two.
class RangeEditorDialog final : public QDialog {
    Q_OBJECT

public:
    RangeEditorDialog(const QString& strTitle, const PropertyRange& range, QWidget* pParent);

    // The range typed; unknown while the edits hold no figure or range.
    PropertyRange Range() const;

    QLineEdit* FromEdit() const { return m_pFrom; }
    QLineEdit* ToEdit() const { return m_pTo; }

private:
    void UpdateState();

    QLineEdit* m_pFrom = nullptr;
    QLineEdit* m_pTo = nullptr;
    QLabel* m_pHint = nullptr;
    QDialogButtonBox* m_pButtons = nullptr;
};
