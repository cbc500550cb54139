#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "database/MineralEntry.h"

// Reads one mineral entry from a data stream, line by line with ReadDataLine:
// Start() seeks to the entry's offset and discards its first line (the "@" line, or
// whatever line stands there); Next() then classifies the following lines until the next
// line beginning with "@" or the end of the stream. A line that comes with the end of the
// stream (one without a final line feed) is not part of the entry.
//
// "#Localities:" consumes the rest of the entry into one Localities line: "/" lines are
// localities, empty lines are ignored, any other line is a comment on the latest locality
// (comments before the first locality are ignored).
//
// When the entry ends at a "@" line, the stream is left at that line's first byte.
class MineralEntryReader final {
public:
    explicit MineralEntryReader(std::istream& in, size_t nMaxBytes = kMaxEntryBytes);
    MineralEntryReader(const MineralEntryReader&) = delete;
    MineralEntryReader& operator=(const MineralEntryReader&) = delete;

    // An offset at or past the end, or a negative one, gives an entry with no lines.
    void Start(int32_t offset);

    // The next line of the entry; false at its end.
    bool Next(EntryLine& line);
    // The entry ended because it read more than its bound.
    bool TooLarge() const { return m_bTooLarge; }

private:
    void ReadLocalities(EntryLine& line);
    // Reads one line for the entry: false at the end of the stream or at a "@" line (then
    // puts the stream back to its start).
    bool ReadEntryLine(std::string& text);

    std::istream& m_in;
    size_t m_nMaxBytes;
    size_t m_nRead = 0;
    bool m_bDone = true;
    bool m_bTooLarge = false;
};

// The whole entry at `offset` of `in`: EntryReadResult::Read, or TooLarge past `nMaxBytes`.
MineralEntry ReadMineralEntry(std::istream& in, int32_t offset, size_t nMaxBytes = kMaxEntryBytes);

// Opens `fileName` (relative to the current folder, raw bytes), reads the entry at `offset`
// and closes the file. EntryReadResult::CannotOpen when the name leaves the folder
// (IsNameInsideDatabaseFolder) or names no regular file that can be opened.
MineralEntry ReadMineralEntry(const std::string& fileName, int32_t offset,
                              size_t nMaxBytes = kMaxEntryBytes);
