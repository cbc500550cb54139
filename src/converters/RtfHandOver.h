#pragma once

#include "formats/ConverterApi.h"

#include <algorithm>
#include <cstring>
#include <string>

// Hands a converted document to the program block by block; the percentages run from
// `firstPercent` to 100. False when the program asks the converter to stop.
inline bool HandOverRtf(const std::string& rtf, char* transfer, ConverterWriteOut writeOut,
                        int firstPercent) {
    for (size_t done = 0; done < rtf.size();) {
        const size_t n = std::min<size_t>(CONVERTER_TRANSFER_SIZE, rtf.size() - done);
        std::memcpy(transfer, rtf.data() + done, n);
        done += n;
        const int percent =
            firstPercent +
            static_cast<int>(done * static_cast<size_t>(100 - firstPercent) / rtf.size());
        if (writeOut(static_cast<long>(n), percent) != 0) {
            return false;
        }
    }
    return true;
}
