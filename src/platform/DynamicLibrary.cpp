/*
 * Checks a path with stat before handing it to dlopen, and ties the resulting handle to an object
 * whose destructor calls dlclose. Each refusal returns null and, if the caller passed a string, a
 * reason. An address from Symbol must not be used after the object is destroyed.
 */
#include "DynamicLibrary.h"

#include <dlfcn.h>
#include <sys/stat.h>

namespace {
void SetWhy(std::string* why, std::string text) {
    if (why != nullptr) {
        *why = std::move(text);
    }
}
} // namespace

std::unique_ptr<DynamicLibrary> DynamicLibrary::Load(const std::string& absolutePath,
                                                     std::string* why) {
    if (absolutePath.empty() || absolutePath.front() != '/') {
        SetWhy(why, "not an absolute path: " + absolutePath);
        return nullptr;
    }
    struct stat st {};
    if (::stat(absolutePath.c_str(), &st) != 0) {
        SetWhy(why, "not found: " + absolutePath);
        return nullptr;
    }
    if (!S_ISREG(st.st_mode)) {
        SetWhy(why, "not a regular file: " + absolutePath);
        return nullptr;
    }
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        SetWhy(why, "writable by others: " + absolutePath);
        return nullptr;
    }
    // RTLD_NOW resolves undefined symbols here, so a missing one fails the load instead of a later
    // call; RTLD_LOCAL keeps this library's symbols from resolving references in libraries loaded
    // afterwards.
    void* handle = ::dlopen(absolutePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        // Reading dlerror also clears it, so the text is fetched once and kept.
        const char* error = ::dlerror();
        SetWhy(why, error != nullptr ? error : "cannot load " + absolutePath);
        return nullptr;
    }
    return std::unique_ptr<DynamicLibrary>(new DynamicLibrary(handle));
}

DynamicLibrary::~DynamicLibrary() {
    ::dlclose(m_hLibrary);
}

void* DynamicLibrary::Symbol(const char* name) const {
    return ::dlsym(m_hLibrary, name);
}
