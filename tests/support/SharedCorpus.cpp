/*
 * Picks a corpus folder and words the reason to skip. Choosing the folder does not test that it
 * exists; that is left to the manifest check.
 */
#include "SharedCorpus.h"

#include "TempDir.h"

#include <cstdlib>

std::filesystem::path SharedCorpusDir(const char* pszVariable, std::string_view sharedFolder) {
    const char* dir = std::getenv(pszVariable);
    if (dir != nullptr && *dir != '\0') {
        return dir;
    }
    return SourceDir() / ".." / "shared" / sharedFolder;
}

std::string SharedCorpusMissing(const std::filesystem::path& corpus, std::string_view what,
                                std::string_view variable) {
    // With an error code, a path that cannot be examined gives false and the skip message instead
    // of an exception.
    std::error_code error;
    if (std::filesystem::is_regular_file(corpus / "MANIFEST.tsv", error)) {
        return {};
    }
    return std::string(what) + " not found at " + corpus.lexically_normal().string() + "; set " +
           std::string(variable);
}
