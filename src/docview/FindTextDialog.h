#pragma once

#include <QDialog>
#include <QTextDocument>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The modeless Find dialog of the view: a text, whole-word and case options, a direction.
class FindTextDialog final : public QDialog {
    Q_OBJECT

public:
    explicit FindTextDialog(QWidget* parent);

    void SetFindText(const QString& text);
    QString FindWhat() const;
    QTextDocument::FindFlags Flags() const;

signals:
    void findNext(const QString& text, QTextDocument::FindFlags flags);

private:
    void UpdateButton();

    QLineEdit* m_pEdit;
    QCheckBox* m_pWholeWord;
    QCheckBox* m_pMatchCase;
    QRadioButton* m_pUp;
    QPushButton* m_pFindNext;
};
