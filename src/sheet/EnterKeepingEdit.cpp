#include "sheet/EnterKeepingEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>

EnterKeepingEdit::EnterKeepingEdit(QWidget* pParent) : QLineEdit(pParent) {}

void EnterKeepingEdit::keyPressEvent(QKeyEvent* pEvent) {
    if (pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter) {
        pEvent->accept();
        emit enterPressed();
        return;
    }
    QLineEdit::keyPressEvent(pEvent);
}

void EnterKeepingEdit::focusOutEvent(QFocusEvent* pEvent) {
    QLineEdit::focusOutEvent(pEvent);
    // A message box or menu taking the focus for a moment is not the user leaving the edit.
    if (pEvent->reason() != Qt::ActiveWindowFocusReason &&
        pEvent->reason() != Qt::PopupFocusReason) {
        emit focusLost();
    }
}
