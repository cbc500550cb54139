#pragma once

#include <QString>

#include <string>
#include <string_view>

// Database text is Windows-1252 bytes; widgets speak QString. The one conversion between them.
QString AnsiToQString(std::string_view ansi);
std::string QStringToAnsi(const QString& text);
