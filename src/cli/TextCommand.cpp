/*
 * Prints the text of one document file as plain text. The path is checked, the type detected, and
 * the bytes read either through a converter library or straight from the file. Text types are then
 * decoded, and everything else is treated as RTF and reduced to its text. Output starts only once
 * the whole file has been read and converted, so a failure leaves no partial text.
 */
#include <cerrno>
#include <cstring>
#include <fstream>
#include <ios>
#include <iterator>
#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "cli/CliSupport.h"
#include "formats/CConversionFile.h"
#include "formats/ConverterFolder.h"
#include "formats/DetectDocType.h"
#include "formats/DocTypeTable.h"
#include "formats/DocTypes.h"
#include "platform/RegularFile.h"
#include "richtext/PlainText.h"

namespace {

// Reads the whole file into bytes. A failure is reported here already, so the caller only passes
// the status on.
int ReadRegularFile(const std::string& path, std::string& bytes, CliIo& io) {
    std::ifstream file;
    if (!OpenRegularFile(file, path)) {
        return CliFailure(io, "cannot open '" + path + "'");
    }
    // The iterators read from the stream's buffer directly, so a read error can arrive as an
    // exception without marking the stream. Setting badbit brings both kinds of error to the one
    // check below; reaching the end of the file is not an error.
    try {
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        file.setstate(std::ios::badbit);
    }
    if (file.bad()) {
        return CliFailure(io, "cannot read '" + path + "'");
    }
    return kCliExitOk;
}

} // namespace

int RunTextCommand(const std::vector<std::string>& args, CliIo& io) {
    const CliCommand& self = *FindCliCommand("text");
    if (const std::string* unknown = CliFindUnknownOption(args, {})) {
        return CliUnknownOption(io, self, *unknown);
    }
    if (args.size() != 1) {
        return CliUsageError(io, "text: one FILE (usage: " + CliUsageLine(self) + ")");
    }
    const std::string& path = args[0];
    // A folder, pipe or device is refused before it is opened: a pipe would block, a device
    // might never end.
    const int status = RegularFileStatus(path);
    if (status != 0) {
        return CliFailure(io, "cannot open '" + path + "': " +
                                  (status == ENODEV ? std::string("not a regular file")
                                                    : std::string(std::strerror(status))));
    }
    // The same detection and converters the window program opens files with.
    const ConverterFolder converters(ConverterFolder::ProgramConverterFolder());
    // The lambda holds converters by reference, so that object must outlive the table.
    DocTypeTable types([&](std::string_view name) { return converters.IsPresent(name); });
    FileError error;
    const int type = DetectDocType(path, error, &converters);
    if (type == kDocTypeNone) {
        return CliFailure(io, "cannot open '" + path + "'");
    }
    // Detecting a type does not mean it can be loaded: the table was given a test for which
    // converters are present.
    if (!types.CanRead(type)) {
        return CliFailure(io, "cannot read '" + path + "': " + DocTypeField(type, 0) +
                                  " files cannot be loaded");
    }
    std::string bytes;
    if (const DocTypeEntry* entry = FindDocTypeEntry(type); entry->m_pszConverter != nullptr) {
        CConversionFile file(converters.LibraryPath(entry->m_pszConverter), nullptr);
        if (!file.Open(path, CProgressFile::modeRead, &error)) {
            return CliFailure(io, "cannot open '" + path + "'");
        }
        // Opening reports failure by its return value, but a conversion that fails during reading
        // throws.
        try {
            bytes = file.ReadAll();
        } catch (const FileException&) {
            return CliFailure(io, "cannot convert '" + path + "' from " + DocTypeField(type, 0));
        }
    } else if (const int read = ReadRegularFile(path, bytes, io); read != kCliExitOk) {
        return read;
    }
    // Tested on the raw bytes before decoding, and only for text types, since the others go
    // through the RTF reader.
    if (IsTextDocType(type) && LooksBinary(bytes)) {
        return CliFailure(io, "'" + path + "' is not a text file: it holds binary data");
    }
    const std::string text = IsTextDocType(type) ? DecodeTextFile(bytes) : RtfToPlainText(bytes);
    io.m_out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Ends the output with a newline if the text lacks one; an empty text prints nothing at all.
    if (!text.empty() && text.back() != '\n') {
        io.m_out << '\n';
    }
    return kCliExitOk;
}
