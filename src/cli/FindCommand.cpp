/*
 * Looks up one mineral name through the index file and prints its entry as "label: value" lines.
 * The arguments are checked first, then the name goes to Windows-1252 for the lookup, and the
 * entry's texts come back as UTF-8. Each error returns before any of these lines is written.
 */
#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "cli/CliSupport.h"
#include "database/IndexFileLookup.h"
#include "platform/AnsiCodec.h"

int RunFindCommand(const std::vector<std::string>& args, CliIo& io) {
    const CliCommand& self = *FindCliCommand("find");
    if (const std::string* unknown = CliFindUnknownOption(args, {})) {
        return CliUnknownOption(io, self, *unknown);
    }
    if (args.empty()) {
        return CliUsageError(io, "find: missing NAME (usage: " + CliUsageLine(self) + ")");
    }
    if (args.size() > 1) {
        return CliUsageError(io, "find: one NAME only; quote a name with spaces (usage: " +
                                     CliUsageLine(self) + ")");
    }
    // One name needs one entry, not the whole index.
    IndexFileLookup lookup;
    std::string name;
    // False means that the lookup itself failed. A name that is simply absent gives true with a
    // null entry, which is handled below with its own message.
    if (!CliFindEntry(lookup, CliNameToAnsi(args[0], name) ? name : std::string(), io)) {
        return kCliExitFailure;
    }
    const IndexEntry* e = lookup.Entry();
    if (e == nullptr) {
        return CliFailure(io, "no entry named '" + args[0] + "'");
    }
    io.m_out << "name: " << AnsiToUtf8(e->GetName()) << '\n';
    // GetRef has two meanings: for a synonym it is the name referred to, otherwise the data file
    // that the offset belongs to.
    if (e->IsSynonym()) {
        io.m_out << "kind: synonym\n";
        io.m_out << "synonym of: " << AnsiToUtf8(e->GetRef()) << '\n';
    } else {
        io.m_out << "kind: " << (e->IsAccepted() ? "species" : "variety, mixture, discredited etc.")
                 << '\n';
        io.m_out << "data file: " << AnsiToUtf8(e->GetRef()) << '\n';
        io.m_out << "offset: " << e->GetOffset() << '\n';
    }
    return kCliExitOk;
}
