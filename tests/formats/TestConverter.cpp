// A converter for the protocol tests. Import hands the file's bytes over in pieces of
// TEST_CONVERTER_PIECE bytes; export writes what it reads to the file and the size of every
// piece it got to "<file>.pieces". Files in its format start with "TEST". Built in several
// flavours by compile definitions.
#include "formats/ConverterApi.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#ifndef TEST_CONVERTER_PIECE
#define TEST_CONVERTER_PIECE 1000
#endif

extern "C" {

CONVERTER_EXPORT int InitConverter32(void*, const char* appName) {
#ifdef TEST_CONVERTER_INIT_FAILS
    (void)appName;
    return 1;
#else
    return std::strcmp(appName, "ORVANE32") == 0 ? 0 : 2;
#endif
}

CONVERTER_EXPORT int IsFormatCorrect32(const char* path, char*) {
    std::ifstream in(path, std::ios::binary);
    char head[4] = {};
    in.read(head, 4);
    return in && std::memcmp(head, "TEST", 4) == 0 ? 1 : 0;
}

CONVERTER_EXPORT int ForeignToRtf32(const char* path, void*, char* transfer, const char*,
                                    const char*, ConverterWriteOut writeOut) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (size_t done = 0; done < bytes.size();) {
#ifdef TEST_CONVERTER_FAILS_HALFWAY
        if (done >= bytes.size() / 2) {
            return -3;
        }
#endif
        const size_t n = std::min<size_t>(TEST_CONVERTER_PIECE, bytes.size() - done);
        std::memcpy(transfer, bytes.data() + done, n);
        done += n;
        if (writeOut(static_cast<long>(n), static_cast<int>(done * 100 / bytes.size())) != 0) {
            return -2;
        }
    }
    return 0;
}

CONVERTER_EXPORT int RtfToForeign32(const char* path, void*, const char* transfer, const char*,
                                    ConverterReadIn readIn) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::ofstream pieces(std::string(path) + ".pieces", std::ios::trunc);
    for (;;) {
        const long n = readIn(0, 0);
        if (n < 0) {
            return -2;
        }
        if (n == 0) {
            break;
        }
        pieces << n << '\n';
        out.write(transfer, n);
#ifdef TEST_CONVERTER_FAILS_HALFWAY
        return -3;
#endif
    }
    return out ? 0 : -4;
}
}
