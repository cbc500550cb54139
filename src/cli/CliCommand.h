#pragma once

#include <ostream>
#include <string>
#include <vector>

// What every command of the `orvane` tool gets and gives back.

// Exit statuses: 0 done, 1 the work failed (nothing found, a file missing), 2 bad usage.
inline constexpr int kCliExitOk = 0;
inline constexpr int kCliExitFailure = 1;
inline constexpr int kCliExitUsage = 2;

// Where a command writes: its results (UTF-8) and its one-line messages.
struct CliIo {
    std::ostream& m_out;
    std::ostream& m_err;
};

// Runs a command on its arguments (those after the command's name, as the terminal gave
// them: UTF-8) against the database in the current folder; returns the exit status.
using CliCommandFunction = int (*)(const std::vector<std::string>& args, CliIo& io);

struct CliCommand {
    const char* m_pszName;    // "list"
    const char* m_pszUsage;   // the arguments, for help and errors: "[--pattern P] ..."
    const char* m_pszSummary; // one line for --help
    CliCommandFunction m_pfnRun;
};
