#include "cli/CliCommands.h"

namespace {

const CliCommand s_aCommands[] = {
    {"list", "[--pattern P] [--no-varieties] [--no-synonyms]",
     "the mineral names that pass the filters, in index order", RunListCommand},
    {"find", "NAME", "looks NAME up in the index and shows its entry", RunFindCommand},
    {"report", "NAME", "the mineral report of NAME as RTF", RunReportCommand},
    {"localities", "TEXT", "the report of the localities containing TEXT as RTF",
     RunLocalitiesCommand},
};

} // namespace

std::span<const CliCommand> GetCliCommands() {
    return s_aCommands;
}

const CliCommand* FindCliCommand(std::string_view name) {
    for (const CliCommand& command : s_aCommands) {
        if (name == command.m_pszName) {
            return &command;
        }
    }
    return nullptr;
}
