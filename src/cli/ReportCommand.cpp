#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "cli/CliSupport.h"
#include "database/MineralIndex.h"
#include "reports/MineralReport.h"

int RunReportCommand(const std::vector<std::string>& args, CliIo& io) {
    const CliCommand& self = *FindCliCommand("report");
    if (args.size() != 1) {
        return CliUsageError(
            io, "report: one NAME; quote a name with spaces (usage: " + CliUsageLine(self) + ")");
    }
    MineralIndex index;
    if (!CliLoadIndex(index, io)) {
        return kCliExitFailure;
    }
    std::string name;
    const IndexEntry* entry = CliArgToAnsi(args[0], name) ? index.Find(name) : nullptr;
    if (entry == nullptr) {
        return CliFailure(io, "no entry named '" + args[0] + "'");
    }
    // The RTF bytes exactly as the window program streams them into its view.
    const std::string report = BuildMineralReport(*entry);
    io.m_out.write(report.data(), static_cast<std::streamsize>(report.size()));
    return kCliExitOk;
}
