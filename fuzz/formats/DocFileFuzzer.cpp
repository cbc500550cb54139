// Any file the open path may meet: type detection, then reading it as a progress file and as
// an MS-DOS text file. Both reads must give back as many bytes as the file holds.
#include "formats/CDosTextFile.h"
#include "formats/CProgressFile.h"
#include "formats/DetectDocType.h"
#include "formats/OemCodePage.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "fuzz-doc-file-XXXXXX").string();
    char* name = pattern.data();
    const int fd = mkstemp(name);
    if (fd < 0) {
        return 0;
    }
    const bool written = write(fd, data, size) == static_cast<ssize_t>(size);
    close(fd);
    if (written) {
        FileError error;
        const int type = DetectDocType(name, error);
        if (type < 0 || type > 8) {
            std::abort();
        }
        CProgressFile plain(nullptr);
        CDosTextFile dos(nullptr);
        if (!plain.Open(name, CProgressFile::modeRead, &error) ||
            !dos.Open(name, CProgressFile::modeRead, &error)) {
            std::abort();
        }
        plain.SetProgressLength(plain.GetLength());
        std::string bytes = plain.ReadAll();
        const std::string converted = dos.ReadAll();
        if (bytes.size() != size || converted.size() != size) {
            std::abort();
        }
        OemToAnsiInPlace(bytes.data(), bytes.size());
        if (bytes != converted) {
            std::abort();
        }
    }
    unlink(name);
    return 0;
}
