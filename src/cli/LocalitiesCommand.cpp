/*
 * Writes a report of the localities that contain one given text. The whole index is loaded and
 * handed to the report builder together with a message object that writes to the error stream. The
 * finished report goes out through CliWriteReport, which is told whether --text was given.
 */
#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "cli/CliReportMessages.h"
#include "cli/CliSupport.h"
#include "database/MineralIndex.h"
#include "reports/LocalitySearchReport.h"

int RunLocalitiesCommand(const std::vector<std::string>& args, CliIo& io) {
    const CliCommand& self = *FindCliCommand("localities");
    if (const std::string* unknown = CliFindUnknownOption(args, {"--text"})) {
        return CliUnknownOption(io, self, *unknown);
    }
    bool asText = false;
    // Takes --text out of the arguments and sets asText, so the flag may stand before or after the
    // search text.
    const std::vector<std::string> texts = CliTakeTextFlag(args, asText);
    if (texts.size() != 1 || texts[0].empty()) {
        return CliUsageError(io, "localities: one non-empty TEXT; quote a text with spaces "
                                 "(usage: " +
                                     CliUsageLine(self) + ")");
    }
    MineralIndex index;
    if (!CliLoadIndex(index, io)) {
        return kCliExitFailure;
    }
    CliReportMessages messages(io.m_err);
    std::string text;
    if (!CliArgToAnsi(texts[0], text)) {
        // A character the code page lacks occurs in no locality; turning it into "?" would
        // make it a wildcard.
        ShowReportMessage(messages, kNoLocalitiesFound);
        return kCliExitFailure;
    }
    const std::optional<std::string> report = BuildLocalitySearchReport(text, index, messages);
    // No second message is added here, because the builder was given the message object for its
    // own.
    if (!report) {
        return kCliExitFailure;
    }
    CliWriteReport(io, *report, asText);
    return kCliExitOk;
}
