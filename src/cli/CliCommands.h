#pragma once

#include <span>
#include <string_view>

#include "cli/CliCommand.h"

// The commands of the `orvane` tool. A new command is one function in its own file, declared
// here, and one line in the table in CliCommands.cpp.

int RunListCommand(const std::vector<std::string>& args, CliIo& io);
int RunFindCommand(const std::vector<std::string>& args, CliIo& io);
int RunReportCommand(const std::vector<std::string>& args, CliIo& io);
int RunLocalitiesCommand(const std::vector<std::string>& args, CliIo& io);
int RunBuildDbCommand(const std::vector<std::string>& args, CliIo& io);
int RunTextCommand(const std::vector<std::string>& args, CliIo& io);
int RunSearchCommand(const std::vector<std::string>& args, CliIo& io);

// Every command, in the order --help lists them.
std::span<const CliCommand> GetCliCommands();

// The command called `name`, or null.
const CliCommand* FindCliCommand(std::string_view name);
