#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CliCommand.h"

class IndexFileLookup;
class MineralIndex;

// Helpers the commands share.

// Prints "orvane: <message>" to the error stream and returns kCliExitUsage.
int CliUsageError(CliIo& io, std::string_view message);

// Prints "orvane: <message>" to the error stream and returns kCliExitFailure.
int CliFailure(CliIo& io, std::string_view message);

// The first argument that looks like an option ("--txt") and is not one of `known`, or
// null. Names and texts never start with "--".
const std::string* CliFindUnknownOption(const std::vector<std::string>& args,
                                        std::initializer_list<std::string_view> known);

// The arguments other than "--text", and whether "--text" was among them.
std::vector<std::string> CliTakeTextFlag(const std::vector<std::string>& args, bool& asText);

// "orvane: <command>: unknown option --txt (usage: ...)"; returns kCliExitUsage.
int CliUnknownOption(CliIo& io, const CliCommand& command, std::string_view option);

// The usage line of one command: "orvane list [--pattern P] ...".
std::string CliUsageLine(const CliCommand& command);

// Converts an argument from UTF-8 to Windows-1252. False when it holds a character the
// code page does not have (a name with it cannot be in the database).
bool CliArgToAnsi(std::string_view utf8, std::string& ansi);

// A report's RTF as the window program streams it into its view, or as plain text ending in
// a line feed, as `text` prints the same report read from a file.
void CliWriteReport(CliIo& io, const std::string& rtf, bool asText);

// A mineral name typed in UTF-8, in Windows-1252 as the index holds it: letters the code page
// lacks are spelled plainly the way the database compiler spelled the stored names
// ("Arsenotučekite" is "Arsenotucekite"). False when the name has a character with no
// spelling.
bool CliNameToAnsi(std::string_view utf8, std::string& ansi);

// Loads the index from the current folder; on failure prints the message and returns false.
bool CliLoadIndex(MineralIndex& index, CliIo& io);

// Looks the Windows-1252 name up in the index file of the current folder as CliLoadIndex and
// MineralIndex::Find would; when the file cannot be opened prints the same message and
// returns false.
bool CliFindEntry(IndexFileLookup& lookup, std::string_view name, CliIo& io);
