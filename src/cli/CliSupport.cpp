/*
 * Helpers that give the commands the same behaviour for errors, options, text encoding and
 * reports. Problems become a line on the error stream plus an exit status or a false result. Typed
 * names are converted from UTF-8 to the code page before a lookup, and the index helpers print
 * their own message when they fail.
 */
#include "cli/CliSupport.h"

#include <algorithm>

#include "compiler/AnsiTransliteration.h"
#include "database/IndexFileLookup.h"
#include "database/MineralIndex.h"
#include "platform/AnsiCodec.h"
#include "richtext/PlainText.h"

int CliUsageError(CliIo& io, std::string_view message) {
    io.m_err << "orvane: " << message << '\n';
    return kCliExitUsage;
}

int CliFailure(CliIo& io, std::string_view message) {
    io.m_err << "orvane: " << message << '\n';
    return kCliExitFailure;
}

// The result points into args, so it is valid only while args is alive and unchanged.
const std::string* CliFindUnknownOption(const std::vector<std::string>& args,
                                        std::initializer_list<std::string_view> known) {
    for (const std::string& arg : args) {
        if (!arg.starts_with("--")) {
            continue;
        }
        // The name ends at '=', so "--format=tsv" is checked as "--format"; without '=' the whole
        // argument is compared.
        const std::string_view name = std::string_view(arg).substr(0, arg.find('='));
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            return &arg;
        }
    }
    return nullptr;
}

std::vector<std::string> CliTakeTextFlag(const std::vector<std::string>& args, bool& asText) {
    std::vector<std::string> rest;
    asText = false;
    for (const std::string& arg : args) {
        if (arg == "--text") {
            asText = true;
        } else {
            rest.push_back(arg);
        }
    }
    return rest;
}

int CliUnknownOption(CliIo& io, const CliCommand& command, std::string_view option) {
    return CliUsageError(io, std::string(command.m_pszName) + ": unknown option " +
                                 std::string(option) + " (usage: " + CliUsageLine(command) + ")");
}

std::string CliUsageLine(const CliCommand& command) {
    std::string line = "orvane ";
    line += command.m_pszName;
    // A command without arguments gets no trailing space.
    if (*command.m_pszUsage != '\0') {
        line += ' ';
        line += command.m_pszUsage;
    }
    return line;
}

bool CliArgToAnsi(std::string_view utf8, std::string& ansi) {
    // Arguments never hold a NUL, so a NUL in the result marks a character the page lacks.
    ansi = Utf8ToAnsi(utf8, '\0');
    return ansi.find('\0') == std::string::npos;
}

// The exact conversion comes first, so a name the code page can hold keeps its accents; only a
// name that fails it is transliterated, starting again from the UTF-8 text.
bool CliNameToAnsi(std::string_view utf8, std::string& ansi) {
    if (CliArgToAnsi(utf8, ansi)) {
        return true;
    }
    std::string problem;
    if (!TransliterateToAnsi(utf8, ansi, problem)) {
        return false;
    }
    ansi = PlainNameLetters(ansi);
    return true;
}

void CliWriteReport(CliIo& io, const std::string& rtf, bool asText) {
    if (!asText) {
        io.m_out.write(rtf.data(), static_cast<std::streamsize>(rtf.size()));
        return;
    }
    const std::string text = RtfToPlainText(rtf);
    io.m_out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Empty text stays empty, and text that already ends in a line feed gets no second one.
    if (!text.empty() && text.back() != '\n') {
        io.m_out << '\n';
    }
}

namespace {

// The status from CliFailure is dropped because both callers report failure as false.
void CannotOpenIndex(CliIo& io) {
    CliFailure(io, std::string("cannot open the mineral index ") + MineralIndex::kFileName);
}

} // namespace

bool CliLoadIndex(MineralIndex& index, CliIo& io) {
    if (!index.Reload(nullptr)) {
        CannotOpenIndex(io);
        return false;
    }
    return true;
}

// A false from Find is reported as an index that cannot be opened, not as a name that is missing.
bool CliFindEntry(IndexFileLookup& lookup, std::string_view name, CliIo& io) {
    if (!lookup.Find(name)) {
        CannotOpenIndex(io);
        return false;
    }
    return true;
}
