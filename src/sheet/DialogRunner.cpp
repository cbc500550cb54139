/*
 * Blocks in exec() until the dialog closes.
 */
#include "sheet/DialogRunner.h"

#include <QDialog>

int ExecDialogRunner::Run(QDialog& dialog) {
    return dialog.exec();
}
