// The locality-index reader and the name reversal on an arbitrary "global.loc".
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "database/LocalityIndexReader.h"
#include "database/LocalityName.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    LocalityIndexReader reader(in);
    LocalityLine line;
    while (reader.Next(line)) {
        const std::string reversed = ReverseLocalityName(line.m_strLocality);
        // Reversal keeps every character except one trailing space and the one after each
        // separating comma, and adds ", " for each separator: never more than two per comma.
        if (reversed.size() > 2 * line.m_strLocality.size()) {
            __builtin_trap();
        }
        if (line.m_bUncertain != (!line.m_strRaw.empty() && line.m_strRaw[0] == '?')) {
            __builtin_trap();
        }
    }
    return 0;
}
