#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // Writes `bytes` to a file below the folder, creating parent folders.
    std::filesystem::path WriteFile(std::string_view relative, std::string_view bytes) const;

private:
    std::filesystem::path m_path;
};

// Makes a folder the process's current folder for one scope; the database is read from there.
class ScopedCurrentDir {
public:
    explicit ScopedCurrentDir(const std::filesystem::path& dir);
    ~ScopedCurrentDir();
    ScopedCurrentDir(const ScopedCurrentDir&) = delete;
    ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;

private:
    std::filesystem::path m_previous;
};

// Reads a whole file as bytes.
std::string ReadFileBytes(const std::filesystem::path& path);

// The project's root folder, for tests that read ../shared or data/.
std::filesystem::path SourceDir();
