/*
 * Runs the database build from the command line. The arguments are sorted into options and two
 * paths, and bad usage returns before the builder is called. The build is timed, its warnings and
 * errors go to the error stream, and then either a failure message or one line of counts ends the
 * command.
 */
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "cli/CliSupport.h"
#include "compiler/DatabaseBuilder.h"
#include "compiler/DatabaseDiagnostics.h"

namespace {

constexpr size_t kMaxMessages = 50;

// Prints at most kMaxMessages lines and then the number left out: 53 messages give 50 lines and
// "... and 3 more".
void PrintMessages(CliIo& io, const std::vector<std::string>& messages, const char* kind) {
    for (size_t i = 0; i < messages.size() && i < kMaxMessages; ++i) {
        io.m_err << "orvane: " << kind << messages[i] << '\n';
    }
    if (messages.size() > kMaxMessages) {
        io.m_err << "orvane: ... and " << messages.size() - kMaxMessages << " more\n";
    }
}

} // namespace

int RunBuildDbCommand(const std::vector<std::string>& args, CliIo& io) {
    const CliCommand& self = *FindCliCommand("build-db");
    DatabaseBuildOptions options;
    std::vector<std::string> paths;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        // An option that lacks its value fails this test and falls through to the "--" branch,
        // which reports it.
        if (arg == "--counts-header" && hasValue) {
            options.m_pathCountsHeader = args[++i];
        } else if (arg == "--depfile" && i + 2 < args.size()) {
            // With --depfile at index 2 the values are at 3 and 4, so at least 5 arguments are
            // needed. Each ++i also keeps a value from being taken for a path.
            options.m_pathDepfile = args[++i];
            options.m_pathDepfileTarget = args[++i];
        } else if (arg.starts_with("--")) {
            return CliUsageError(io, "build-db: unknown or incomplete option " + arg +
                                         " (usage: " + CliUsageLine(self) + ")");
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.size() != 2) {
        return CliUsageError(
            io, "build-db: needs SOURCE_DIR and OUT_DIR (usage: " + CliUsageLine(self) + ")");
    }
    options.m_pathSource = paths[0];
    options.m_pathOut = paths[1];

    // The steady clock keeps the duration right even if the system time is changed during the
    // build.
    const auto start = std::chrono::steady_clock::now();
    DatabaseDiagnostics diag;
    DatabaseCounts counts;
    const bool ok = BuildDatabase(options, diag, counts);
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    // Warnings are printed for a successful build too.
    PrintMessages(io, diag.GetWarnings(), "warning: ");
    PrintMessages(io, diag.GetErrors(), "error: ");
    if (!ok) {
        // This count covers all errors, including those beyond the printed limit.
        return CliFailure(io, "build-db: the database was not written (" +
                                  std::to_string(diag.GetErrors().size()) + " errors)");
    }
    char time[32];
    std::snprintf(time, sizeof time, "%.2f s", seconds.count());
    io.m_out << "build-db: " << counts.m_nSpecies << " species, " << counts.m_nVarieties
             << " varieties and other names, " << counts.m_nSynonyms << " synonyms ("
             << counts.m_nEntries << " entries); " << counts.m_nLocalityLines
             << " locality lines over " << counts.m_nLocalities << " localities; " << counts.m_nTips
             << " tips, " << counts.m_nArticles << " articles; " << time << '\n';
    return kCliExitOk;
}
