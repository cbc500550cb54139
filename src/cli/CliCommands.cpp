/*
 * Holds the table of commands and finds a row by its name. The help text walks the table in order
 * and the dispatcher calls the function of the row it finds, so a row added here is both listed
 * and runnable.
 */
#include "cli/CliCommands.h"

namespace {

const CliCommand s_aCommands[] = {
    {"list", "[--pattern P] [--no-varieties] [--no-synonyms]",
     "the mineral names that pass the filters, in index order", RunListCommand},
    {"find", "NAME", "looks NAME up in the index and shows its entry", RunFindCommand},
    {"report", "NAME [--text]", "the mineral report of NAME as RTF, or as plain text",
     RunReportCommand},
    {"localities", "TEXT [--text]",
     "the report of the localities containing TEXT as RTF, or as plain text", RunLocalitiesCommand},
    {"search",
     "[--elements Cu,S] [--any Fe,Mn] [--without O] [--only Cu,Fe,S [--allow-ho]] "
     "[--system cubic,tetragonal] [--hardness 3-4] [--sg 4.0-4.5] [--streak black] "
     "[--lustre metallic] [--colour C] [--diaphaneity D] [--similar] [--unknown] "
     "[--format text|tsv|json]",
     "the species whose properties match (or, with --similar, fit best); --unknown lists "
     "those that lack a property asked about",
     RunSearchCommand},
    {"build-db", "SOURCE_DIR OUT_DIR [--counts-header FILE] [--depfile FILE TARGET]",
     "compiles the database source into the runtime files", RunBuildDbCommand},
    {"text", "FILE", "the plain text of an RTF or text file, in UTF-8", RunTextCommand},
};

} // namespace

// The span views the static table without copying it, so it stays valid after the call.
std::span<const CliCommand> GetCliCommands() {
    return s_aCommands;
}

// Names must match in full and in case: "List" and "lis" both give null. The result points into
// the static table, so the caller must not free it.
const CliCommand* FindCliCommand(std::string_view name) {
    for (const CliCommand& command : s_aCommands) {
        if (name == command.m_pszName) {
            return &command;
        }
    }
    return nullptr;
}
