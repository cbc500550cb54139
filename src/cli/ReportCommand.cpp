/*
 * Builds the report of one mineral and writes it to the output. The name is looked up as in the
 * find command, the entry found feeds a MineralReport, and the finished bytes go to
 * CliWriteReport, which is told whether --text was given.
 */
#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "cli/CliSupport.h"
#include "database/IndexFileLookup.h"
#include "platform/AnsiCodec.h"
#include "reports/MineralReport.h"

int RunReportCommand(const std::vector<std::string>& args, CliIo& io) {
    const CliCommand& self = *FindCliCommand("report");
    if (const std::string* unknown = CliFindUnknownOption(args, {"--text"})) {
        return CliUnknownOption(io, self, *unknown);
    }
    bool asText = false;
    const std::vector<std::string> names = CliTakeTextFlag(args, asText);
    if (names.size() != 1) {
        return CliUsageError(
            io, "report: one NAME; quote a name with spaces (usage: " + CliUsageLine(self) + ")");
    }
    // One name needs one entry, not the whole index.
    IndexFileLookup lookup;
    std::string name;
    // False is a failed lookup; an unknown name passes here and leaves a null entry for the next
    // check.
    if (!CliFindEntry(lookup, CliNameToAnsi(names[0], name) ? name : std::string(), io)) {
        return kCliExitFailure;
    }
    const IndexEntry* entry = lookup.Entry();
    if (entry == nullptr) {
        return CliFailure(io, "no entry named '" + names[0] + "'");
    }
    // The RTF bytes exactly as the window program streams them into its view.
    MineralReport builder(*entry);
    builder.AppendBody();
    const std::string report = builder.Finish();
    // Asked only after the body has been built, and before anything is written, so an unreadable
    // data file gives an error message instead of an incomplete report.
    if (builder.EntryUnreadable()) {
        return CliFailure(io, "cannot read the data file '" + AnsiToUtf8(entry->GetRef()) +
                                  "' of '" + names[0] + "'");
    }
    CliWriteReport(io, report, asText);
    return kCliExitOk;
}
