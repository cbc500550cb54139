#include <fstream>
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
#include "richtext/PlainText.h"

int RunTextCommand(const std::vector<std::string>& args, CliIo& io) {
    const CliCommand& self = *FindCliCommand("text");
    if (args.size() != 1) {
        return CliUsageError(io, "text: one FILE (usage: " + CliUsageLine(self) + ")");
    }
    const std::string& path = args[0];
    // The same detection and converters the window program opens files with.
    const ConverterFolder converters(ConverterFolder::ProgramConverterFolder());
    DocTypeTable types([&](std::string_view name) { return converters.IsPresent(name); });
    FileError error;
    const int type = DetectDocType(path, error, &converters);
    if (type == kDocTypeNone) {
        return CliFailure(io, "cannot open '" + path + "'");
    }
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
        try {
            bytes = file.ReadAll();
        } catch (const FileException&) {
            return CliFailure(io, "cannot convert '" + path + "' from " + DocTypeField(type, 0));
        }
    } else {
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            return CliFailure(io, "cannot open '" + path + "'");
        }
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        if (file.bad()) {
            return CliFailure(io, "cannot read '" + path + "'");
        }
    }
    const std::string text = IsTextDocType(type) ? DecodeTextFile(bytes) : RtfToPlainText(bytes);
    io.m_out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!text.empty() && text.back() != '\n') {
        io.m_out << '\n';
    }
    return kCliExitOk;
}
