#pragma once

#include <string>
#include <vector>

#include "cli/CliCommand.h"

// The whole `orvane` command line after the program's name:
//   [-C DIR]... (--help | COMMAND [ARGS...])
// -C changes to DIR first (several -C go one after another, as in git). Returns the exit status.
int RunCli(const std::vector<std::string>& args, CliIo& io);

// The text of `orvane --help`.
std::string CliHelpText();
