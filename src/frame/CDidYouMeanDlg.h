#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

// After a name the index does not know: "No mineral named '...'. Did you mean:" and the
// closest names, each a click or Enter away; Esc closes it.
class CDidYouMeanDlg final : public QDialog {
    Q_OBJECT
public:
    CDidYouMeanDlg(const QString& strTyped, const QStringList& lstNames,
                   QWidget* pParent = nullptr);

    static QString Heading(const QString& strTyped);
    // The name chosen, or empty when the dialog was closed without one.
    QString Chosen() const { return m_strChosen; }
    QListWidget* List() const { return m_pList; }

private:
    void Choose();

    QListWidget* m_pList;
    QString m_strChosen;
};
