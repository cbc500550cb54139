/*
 * Ties the shared corpus lookup to one variable, so the folder and the skip message agree on it.
 */
#include "RtfCorpus.h"

#include "SharedCorpus.h"

namespace {
constexpr const char* kVariable = "ORVANE_RTF_CORPUS";
} // namespace

std::filesystem::path RtfCorpusDir() {
    return SharedCorpusDir(kVariable, "rtf-corpus");
}

std::string RtfCorpusMissing(const std::filesystem::path& corpus) {
    return SharedCorpusMissing(corpus, "RTF corpus", kVariable);
}
