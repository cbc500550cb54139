/*
 * Shows a report message as a modal Qt box, converting both byte strings and the icon first; Show
 * returns only once the user has closed the box.
 */
#include "ReportMessageBox.h"

#include "docview/AnsiQString.h"

#include <QMessageBox>

namespace {

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::None:
        // Leaves the switch for the shared return below.
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void ReportMessageBox::Show(std::string_view text, std::string_view caption, MessageIcon icon) {
    QMessageBox box(ToQtIcon(icon), AnsiToQString(caption), AnsiToQString(text), QMessageBox::Ok);
    box.exec();
}
