#pragma once

#include <fstream>
#include <istream>
#include <string>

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

private:
    std::ifstream m_file;
    std::istream* m_pIn = nullptr;
    std::string m_strLine; // kept between lines so its buffer is reused
};
