#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "database/MineralEntry.h"

// Reads one mineral entry of a data file. The bytes from the entry's offset are read once, as
// far as the next line beginning with "@" or the end of the file, into the entry, and decoded
// there in place, as ReadDataLine would give each line (carriage returns dropped):
// - whatever line stands at the offset (the "@" line) is skipped unseen;
// - the following lines are classified until the next line beginning with "@" or the end of
//   the stream; a line that comes with the end of the stream (one without a final line feed)
//   is not part of the entry;
// - "#Localities:" consumes the rest of the entry into one Localities line: "/" lines are
//   localities, empty lines are ignored, any other line is a comment on the latest locality
//   (comments before the first locality are ignored).
// An entry is TooLarge, with no lines, when its lines (each counted with its line feed) run
// past `nMaxBytes`, or when it goes on past the first nMaxBytes + 1 bytes from its offset.

// The entry at `offset` of `in`. An offset at or past the end, or a negative one, gives an
// entry with no lines. When the entry ends at a "@" line, the stream is left at that line's
// first byte.
MineralEntry ReadMineralEntry(std::istream& in, int32_t offset, size_t nMaxBytes = kMaxEntryBytes);

// Opens `fileName` (relative to the current folder, raw bytes), reads the entry at `offset`
// and closes the file. EntryReadResult::CannotOpen when the name leaves the folder
// (IsNameInsideDatabaseFolder) or names no regular file that can be opened.
MineralEntry ReadMineralEntry(const std::string& fileName, int32_t offset,
                              size_t nMaxBytes = kMaxEntryBytes);
