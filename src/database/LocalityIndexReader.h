#pragma once

#include <fstream>
#include <istream>
#include <string>
#include <string_view>

#include "database/DatabaseFolder.h"
#include "database/LocalityLine.h"

// Reads the locality index from start to end: lines by ReadDataLine, the line that comes
// with the end of the file dropped (a last line without a line feed is lost), lines
// without a backslash skipped. No line length limit.
class LocalityIndexReader final {
public:
    static constexpr const char* kFileName = DatabaseFolder::kLocalities;
    // What the callers show when the file cannot be opened.
    static constexpr const char* kCannotOpenText = "Cannot open global locality index (global.loc)";
    static constexpr const char* kCannotOpenCaption = "Error!";

    // Nothing open yet: call Open().
    LocalityIndexReader();
    // Reads from a stream the caller owns (tests, fuzzing).
    explicit LocalityIndexReader(std::istream& in);
    LocalityIndexReader(const LocalityIndexReader&) = delete;
    LocalityIndexReader& operator=(const LocalityIndexReader&) = delete;

    // Opens "global.loc" in the current folder as raw bytes; false when it cannot be opened.
    bool Open();

    // The next usable line; false at the end (the file is then closed).
    bool Next(LocalityLine& line);
    // The same line as views into the reader's buffer, good until the next call: for callers
    // that keep little of most lines.
    bool Next(LocalityLineParts& parts);

private:
    // The next line ended by a line feed, as ReadDataLine gives it; false at the end.
    bool NextLine(std::string_view& line);

    std::ifstream m_file;
    std::istream* m_pIn = nullptr;
    // Read in blocks and split in place: a line at a time through the stream costs twice as
    // much. Bytes m_nPos..m_nEnd of m_strBlock are read and not yet used.
    std::string m_strBlock;
    size_t m_nPos = 0;
    size_t m_nEnd = 0;
    bool m_bAtEnd = false;
    std::string m_strLine; // a line that had to change, kept so its buffer is reused
};
