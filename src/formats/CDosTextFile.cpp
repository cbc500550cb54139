#include "CDosTextFile.h"

#include "formats/OemCodePage.h"

#include <string>

size_t CDosTextFile::Read(char* buffer, size_t count) {
    const size_t n = CProgressFile::Read(buffer, count);
    OemToAnsiInPlace(buffer, n);
    return n;
}

void CDosTextFile::Write(const char* data, size_t count) {
    // The caller's text stays as it is; only the bytes on disk are in the MS-DOS page.
    std::string oem(data, count);
    AnsiToOemInPlace(oem.data(), oem.size());
    CProgressFile::Write(oem.data(), oem.size());
}
