/*
 * Reads the options in front of the command, finds the command in the table and passes it the
 * arguments that follow. Each -C changes the folder of the whole process as it is read, so
 * relative paths in later arguments start from there. The command's own status becomes the result.
 */
#include "cli/CliMain.h"

#include <filesystem>
#include <system_error>

#include "cli/CliCommands.h"
#include "cli/CliSupport.h"

std::string CliHelpText() {
    std::string text = "Usage: orvane [-C DIR] COMMAND [ARGS]\n"
                       "Reads the Orvane32 mineral database in the current folder, or in DIR.\n"
                       "Names are read and written in UTF-8.\n"
                       "\n"
                       "Commands:\n";
    for (const CliCommand& command : GetCliCommands()) {
        text += "  " + CliUsageLine(command) + "\n      " + command.m_pszSummary + "\n";
    }
    text += "  orvane --help\n      this help\n"
            "\n"
            "Exit status: 0 done, 1 nothing found or a database file missing, 2 bad usage.\n";
    return text;
}

int RunCli(const std::vector<std::string>& args, CliIo& io) {
    size_t i = 0;
    // Stops at the first argument without a leading dash: in "-C db list --text" that is index 2,
    // and "--text" is left for the command.
    while (i < args.size() && args[i].starts_with("-")) {
        const std::string& option = args[i];
        if (option == "--help" || option == "-h") {
            io.m_out << CliHelpText();
            return kCliExitOk;
        }
        if (option != "-C") {
            return CliUsageError(io, "unknown option '" + option + "' (see orvane --help)");
        }
        if (i + 1 == args.size()) {
            return CliUsageError(io, "-C needs a folder (see orvane --help)");
        }
        // With an error code, a folder that cannot be entered is reported here instead of
        // throwing.
        std::error_code ec;
        std::filesystem::current_path(args[i + 1], ec);
        if (ec) {
            return CliFailure(io, "cannot change to folder '" + args[i + 1] + "': " + ec.message());
        }
        i += 2;
    }
    // Reached with no arguments at all, and also when only -C options were given.
    if (i == args.size()) {
        return CliUsageError(io, "missing command (see orvane --help)");
    }
    const CliCommand* command = FindCliCommand(args[i]);
    if (command == nullptr) {
        return CliUsageError(io, "unknown command '" + args[i] + "' (see orvane --help)");
    }
    // i is below args.size() here, so a command that is the last argument gets an empty list.
    const std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                        args.end());
    return command->m_pfnRun(rest, io);
}
