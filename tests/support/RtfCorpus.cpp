#include "RtfCorpus.h"

#include "TempDir.h"

#include <cstdlib>

std::filesystem::path RtfCorpusDir() {
    const char* dir = std::getenv("ORVANE_RTF_CORPUS");
    if (dir != nullptr && *dir != '\0') {
        return dir;
    }
    return SourceDir() / ".." / "shared" / "rtf-corpus";
}

std::string RtfCorpusMissing(const std::filesystem::path& corpus) {
    std::error_code error;
    if (std::filesystem::is_regular_file(corpus / "MANIFEST.tsv", error)) {
        return {};
    }
    return "RTF corpus not found at " + corpus.lexically_normal().string() +
           "; set ORVANE_RTF_CORPUS";
}
