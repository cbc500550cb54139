/*
 * Converts text both ways between ANSI bytes and QString, with UTF-8 as the intermediate form.
 */
#include "docview/AnsiQString.h"

#include "platform/AnsiCodec.h"

QString AnsiToQString(std::string_view ansi) {
    const std::string utf8 = AnsiToUtf8(ansi);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string QStringToAnsi(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // The view borrows the bytes of `utf8`, which must outlive the call.
    return Utf8ToAnsi(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}
