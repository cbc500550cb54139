#include "database/DataLineReader.h"

#include <istream>

#include "platform/AnsiCase.h"

bool ReadDataLine(std::istream& in, std::string& line) {
    line.clear();
    const std::istream::sentry sentry(in, true);
    bool bEnd = false;
    if (sentry) {
        std::streambuf* buffer = in.rdbuf();
        for (;;) {
            const std::streambuf::int_type c = buffer->sbumpc();
            if (std::streambuf::traits_type::eq_int_type(c, std::streambuf::traits_type::eof())) {
                bEnd = true;
                break;
            }
            const char ch = std::streambuf::traits_type::to_char_type(c);
            if (ch == '\n') {
                break;
            }
            if (ch != '\r') {
                line.push_back(ch);
            }
        }
    } else {
        bEnd = true;
    }
    if (bEnd) {
        in.setstate(std::ios::eofbit);
    }
    if (line.size() >= 2 && line[0] == '@') {
        line[1] = static_cast<char>(AnsiToUpper(static_cast<unsigned char>(line[1])));
    }
    return !bEnd;
}
