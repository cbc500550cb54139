#pragma once

#include <QLineEdit>

// A one-line edit that keeps the Enter key for itself (so Enter does not press the dialog's
// default button) and reports when the user moves the focus elsewhere in its window.
class EnterKeepingEdit final : public QLineEdit {
    Q_OBJECT

public:
    explicit EnterKeepingEdit(QWidget* pParent = nullptr);

signals:
    void focusLost();
    // Enter was pressed in the edit; the page acts on the text at once.
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;
    void focusOutEvent(QFocusEvent* pEvent) override;
};
