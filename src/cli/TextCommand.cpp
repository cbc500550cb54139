#include <cerrno>
#include <cstring>
#include <fstream>
#include <ios>
#include <iterator>
#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "cli/CliSupport.h"
#include "platform/RegularFile.h"
#include "richtext/PlainText.h"

int RunTextCommand(const std::vector<std::string>& args, CliIo& io) {
    const CliCommand& self = *FindCliCommand("text");
    if (args.size() != 1) {
        return CliUsageError(io, "text: one FILE (usage: " + CliUsageLine(self) + ")");
    }
    // A folder, pipe or device is refused before it is opened: a pipe would block, a device
    // might never end.
    const int status = RegularFileStatus(args[0]);
    if (status != 0) {
        return CliFailure(io, "cannot open '" + args[0] + "': " +
                                  (status == ENODEV ? std::string("not a regular file")
                                                    : std::string(std::strerror(status))));
    }
    std::ifstream file;
    if (!OpenRegularFile(file, args[0])) {
        return CliFailure(io, "cannot open '" + args[0] + "'");
    }
    std::string bytes;
    try {
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        file.setstate(std::ios::badbit);
    }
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
