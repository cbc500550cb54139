#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>

// Files are read only when they are regular files: a pipe would block the reader until some
// writer came, a device like /dev/zero never ends, and a folder reads as nothing.

// 0 when `path` names a regular file (symbolic links followed); otherwise why not: the
// errno value of the failed look-up, EISDIR for a folder, ENODEV for a pipe, socket or device.
int RegularFileStatus(const std::filesystem::path& path);

inline bool IsRegularFile(const std::filesystem::path& path) {
    return RegularFileStatus(path) == 0;
}

// Opens a regular file for reading as raw bytes; leaves `in` closed for anything else.
bool OpenRegularFile(std::ifstream& in, const std::filesystem::path& path);

// Opens a regular file with fopen's "rb"; null for anything else.
std::FILE* OpenRegularFileStdio(const std::filesystem::path& path);
