/*
 * Looks up what a path names with stat and goes on to open it only when that is a regular file.
 */
#include "platform/RegularFile.h"

#include <cerrno>
#include <sys/stat.h>

int RegularFileStatus(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return errno;
    }
    if (S_ISREG(st.st_mode)) {
        return 0;
    }
    return S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
}

bool OpenRegularFile(std::ifstream& in, const std::filesystem::path& path) {
    in.close();
    // Must follow close, which sets the fail bit on a stream that was not open.
    in.clear();
    if (!IsRegularFile(path)) {
        return false;
    }
    in.open(path, std::ios::binary);
    return in.is_open();
}

std::FILE* OpenRegularFileStdio(const std::filesystem::path& path) {
    return IsRegularFile(path) ? std::fopen(path.c_str(), "rb") : nullptr;
}
