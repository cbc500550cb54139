/*
 * Gives tests a private folder, a scoped working directory and whole-file byte access. Setup and
 * file access throw on failure, while the destructors drop their error codes, since an exception
 * leaving a destructor would end the process. Declare a ScopedCurrentDir after the TempDir it
 * enters, so the old directory is restored before the folder is removed.
 */
#include "TempDir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvane-test-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so it needs a writable buffer, and pattern then
    // holds the real name.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    m_path = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::filesystem::path TempDir::WriteFile(std::string_view relative, std::string_view bytes) const {
    const std::filesystem::path file = m_path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
    return file;
}

ScopedCurrentDir::ScopedCurrentDir(const std::filesystem::path& dir)
    : m_previous(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
}

ScopedCurrentDir::~ScopedCurrentDir() {
    std::error_code ec;
    std::filesystem::current_path(m_previous, ec);
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    // An empty file inserts nothing and sets the fail bit on s, but str() still returns an empty
    // string.
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::filesystem::path SourceDir() {
    // A run from another checkout can point the tests elsewhere.
    const char* dir = std::getenv("ORVANE_SOURCE_DIR");
    if (dir != nullptr && *dir != '\0') {
        return dir;
    }
    return ORVANE_SOURCE_ROOT;
}
