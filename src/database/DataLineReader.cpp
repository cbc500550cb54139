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
