/*
 * Shows each message in a modal box and returns once the user closes it.
 */
#include "sheet/UserMessages.h"

void MessageBoxMessages::Show(QWidget* pParent, const QString& strText, const QString& strCaption,
                              QMessageBox::Icon nIcon) {
    QMessageBox box(nIcon, strCaption, strText, QMessageBox::Ok, pParent);
    box.exec();
}
