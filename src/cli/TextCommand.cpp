#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "cli/CliSupport.h"
#include "richtext/PlainText.h"

int RunTextCommand(const std::vector<std::string>& args, CliIo& io) {
    const CliCommand& self = *FindCliCommand("text");
    if (args.size() != 1) {
        return CliUsageError(io, "text: one FILE (usage: " + CliUsageLine(self) + ")");
    }
    std::ifstream file(args[0], std::ios::binary);
    if (!file) {
        return CliFailure(io, "cannot open '" + args[0] + "'");
    }
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    if (file.bad()) {
        return CliFailure(io, "cannot read '" + args[0] + "'");
    }
    // The same test the program makes when it opens a file: RTF by its first bytes,
    // anything else is a Windows-1252 text file.
    const std::string text =
        bytes.compare(0, 5, "{\\rtf") == 0 ? RtfToPlainText(bytes) : DecodeTextFile(bytes);
    io.m_out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!text.empty() && text.back() != '\n') {
        io.m_out << '\n';
    }
    return kCliExitOk;
}
