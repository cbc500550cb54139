#pragma once

#include <QDialog>
#include <QStringList>

class QDialogButtonBox;
class QLineEdit;
class QListWidget;

// The Search page's editor of a term condition (streak, lustre, colour) and of the crystal
// systems: the choices to tick, any one of which will do, with a filter for long lists.
class TermListDialog final : public QDialog {
    Q_OBJECT

public:
    TermListDialog(const QString& strTitle, const QStringList& lstChoices,
                   const QStringList& lstChecked, QWidget* pParent);

    QStringList Checked() const;

    QLineEdit* FilterEdit() const { return m_pFilter; }
    QListWidget* List() const { return m_pList; }

private:
    void OnFilterEdited(const QString& strText);
    void UpdateState();

    QLineEdit* m_pFilter = nullptr;
    QListWidget* m_pList = nullptr;
    QDialogButtonBox* m_pButtons = nullptr;
};
