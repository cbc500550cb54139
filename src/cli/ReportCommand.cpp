#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "cli/CliSupport.h"
#include "database/MineralIndex.h"
#include "platform/AnsiCodec.h"
#include "reports/MineralReport.h"
#include "richtext/PlainText.h"

int RunReportCommand(const std::vector<std::string>& args, CliIo& io) {
    const CliCommand& self = *FindCliCommand("report");
    std::vector<std::string> names;
    bool asText = false;
    for (const std::string& arg : args) {
        if (arg == "--text") {
            asText = true;
        } else {
            names.push_back(arg);
        }
    }
    if (names.size() != 1) {
        return CliUsageError(
            io, "report: one NAME; quote a name with spaces (usage: " + CliUsageLine(self) + ")");
    }
    MineralIndex index;
    if (!CliLoadIndex(index, io)) {
        return kCliExitFailure;
    }
    std::string name;
    const IndexEntry* entry = CliArgToAnsi(names[0], name) ? index.Find(name) : nullptr;
    if (entry == nullptr) {
        return CliFailure(io, "no entry named '" + names[0] + "'");
    }
    // The RTF bytes exactly as the window program streams them into its view.
    MineralReport builder(*entry);
    builder.AppendBody();
    const std::string report = builder.Finish();
    if (builder.EntryUnreadable()) {
        return CliFailure(io, "cannot read the data file '" + AnsiToUtf8(entry->m_strRef) +
                                  "' of '" + names[0] + "'");
    }
    if (asText) {
        const std::string text = RtfToPlainText(report);
        io.m_out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Ends as `text` ends the same report read from a file, so the two compare equal.
        if (!text.empty() && text.back() != '\n') {
            io.m_out << '\n';
        }
        return kCliExitOk;
    }
    io.m_out.write(report.data(), static_cast<std::streamsize>(report.size()));
    return kCliExitOk;
}
