/*
 * Prints the names of the index entries that pass the filters, one a line in index order. The
 * options are parsed completely before the index is loaded, so a usage error never waits for the
 * load. The entries are then walked as a linked list, and each name is matched in Windows-1252 and
 * converted to UTF-8 only for output.
 */
#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "cli/CliSupport.h"
#include "database/MineralIndex.h"
#include "database/Wildcard.h"
#include "platform/AnsiCodec.h"

// The same filter as the Minerals page: accepted species unless varieties are shown,
// no synonyms unless shown, and the name matching the pattern (empty = "*").
int RunListCommand(const std::vector<std::string>& args, CliIo& io) {
    const CliCommand& self = *FindCliCommand("list");
    bool bShowVarieties = true;
    bool bShowSynonyms = true;
    std::string pattern;
    // Counted by index because "--pattern" takes the following argument as its value and moves i
    // past it.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--no-varieties") {
            bShowVarieties = false;
        } else if (arg == "--no-synonyms") {
            bShowSynonyms = false;
        } else if (arg == "--pattern" || arg.starts_with("--pattern=")) {
            std::string value;
            if (arg == "--pattern") {
                if (i + 1 == args.size()) {
                    return CliUsageError(
                        io, "list: --pattern needs a value (usage: " + CliUsageLine(self) + ")");
                }
                value = args[++i];
            } else {
                // Keeps what follows the equals sign: "--pattern=qu*" gives "qu*", and
                // "--pattern=" gives an empty pattern, which lists like "*".
                value = arg.substr(std::string_view("--pattern=").size());
            }
            if (!CliArgToAnsi(value, pattern)) {
                return CliUsageError(io, "list: the pattern has characters Windows-1252 lacks");
            }
        } else if (arg.starts_with("--")) {
            // Must come after the known options, since they start with "--" too.
            return CliUnknownOption(io, self, arg);
        } else {
            return CliUsageError(io, "list: unknown argument '" + arg +
                                         "' (usage: " + CliUsageLine(self) + ")");
        }
    }
    pattern = pattern.empty() ? std::string("*") : CollapseStars(pattern);

    MineralIndex index;
    if (!CliLoadIndex(index, io)) {
        return kCliExitFailure;
    }
    bool listed = false;
    for (const IndexEntry* e = index.GetFirst(); e != nullptr; e = e->GetNext()) {
        // The two filters are independent: an entry that is neither accepted nor a synonym depends
        // on bShowVarieties alone, while a synonym that is not accepted needs both flags.
        if ((e->IsAccepted() || bShowVarieties) && (!e->IsSynonym() || bShowSynonyms) &&
            MatchWildcard(e->GetName(), pattern)) {
            io.m_out << AnsiToUtf8(e->GetName()) << '\n';
            listed = true;
        }
    }
    // Nothing found is a failure, as it is for find.
    return listed ? kCliExitOk : CliFailure(io, "list: no name matches the filters");
}
