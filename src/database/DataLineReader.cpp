#include "database/DataLineReader.h"

#include <istream>
#include <string>

#include "platform/AnsiCase.h"

bool ReadDataLine(std::istream& in, std::string& line) {
    line.clear();
    const bool bWasGood = in.good();
    // getline scans the stream's buffer in blocks; a loop over single characters is several
    // times slower on the large locality index.
    std::getline(in, line);
    const bool bEnd = !bWasGood || !in.good();
    if (bEnd) {
        // An empty last read is the end of the file, not a failure: the stream stays usable
        // for a seek, as after any other line that met the end.
        if (bWasGood) {
            in.clear(in.rdstate() & ~std::ios::failbit);
        }
        in.setstate(std::ios::eofbit);
    }
    if (line.find('\r') != std::string::npos) {
        std::erase(line, '\r');
    }
    if (line.size() >= 2 && line[0] == '@') {
        line[1] = static_cast<char>(AnsiToUpper(static_cast<unsigned char>(line[1])));
    }
    return !bEnd;
}

std::string_view NormalizeDataLine(std::string_view raw, std::string& scratch) {
    while (!raw.empty() && raw.back() == '\r') {
        raw.remove_suffix(1);
    }
    if (raw.find('\r') == std::string_view::npos && (raw.size() < 2 || raw[0] != '@')) {
        return raw;
    }
    scratch.clear();
    for (const char c : raw) {
        if (c != '\r') {
            scratch += c;
        }
    }
    if (scratch.size() >= 2 && scratch[0] == '@') {
        scratch[1] = static_cast<char>(AnsiToUpper(static_cast<unsigned char>(scratch[1])));
    }
    return scratch;
}
