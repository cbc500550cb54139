#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

// Reads one line of a database text file (mineral data, locality index) from `in`:
// - reads up to and including the next line feed, which is not stored;
// - drops every carriage return, wherever it stands in the line;
// - when the line begins with "@", its second character is upper-cased (AnsiToUpper);
// - lines have no length limit.
// Returns false when the end of the stream was met during this read (the line then holds
// what was read before the end; the stream's eof flag is set), true otherwise. After a
// final line feed the next call gives an empty line and false. A stream that is already
// failed gives an empty line and false.
bool ReadDataLine(std::istream& in, std::string& line);

// The same rules for a line already in memory: `raw` is the line without its line feed; the
// result is the line as ReadDataLine gives it. `scratch` holds the result only when the line
// has to change (a carriage return, the "@" rule), so most lines are not copied.
std::string_view NormalizeDataLine(std::string_view raw, std::string& scratch);
