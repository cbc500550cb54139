/*
 * Writes a report message as one UTF-8 line, converting caption and text and ignoring the icon.
 */
#include "cli/CliReportMessages.h"

#include "platform/AnsiCodec.h"

void CliReportMessages::Show(std::string_view text, std::string_view caption, MessageIcon) {
    m_err << "orvane: " << AnsiToUtf8(caption) << ' ' << AnsiToUtf8(text) << '\n';
}
