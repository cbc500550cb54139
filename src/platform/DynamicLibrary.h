#pragma once

#include <memory>
#include <string>

// A shared library loaded by absolute path. Loading refuses a relative or bare name (which
// the loader would look up on its search path), anything that is not a regular file, and a
// file that group or others may write, since its code runs inside the program.
class DynamicLibrary final {
public:
    // Null when the library is refused or fails to load; `why` then says why.
    static std::unique_ptr<DynamicLibrary> Load(const std::string& absolutePath,
                                                std::string* why = nullptr);
    ~DynamicLibrary();
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    // The address of an exported symbol, or null.
    void* Symbol(const char* name) const;

private:
    explicit DynamicLibrary(void* handle) : m_hLibrary(handle) {}
    void* m_hLibrary;
};
