/*
 * Finds the corpus folder and turns its tab-separated manifest into a list of files.
 */
#include "DocCorpus.h"

#include "SharedCorpus.h"

#include <fstream>
#include <sstream>

namespace {
constexpr const char* kVariable = "ORVANE_DOC_CORPUS";
} // namespace

std::filesystem::path DocCorpusDir() {
    return SharedCorpusDir(kVariable, "doc-corpus");
}

std::string DocCorpusMissing(const std::filesystem::path& corpus) {
    return SharedCorpusMissing(corpus, "Word and Write corpus", kVariable);
}

std::vector<DocCorpusFile> ReadDocCorpusManifest(const std::filesystem::path& corpus) {
    std::vector<DocCorpusFile> files;
    // If the manifest cannot be opened, each getline fails and the list stays empty.
    std::ifstream in(corpus / "MANIFEST.tsv");
    std::string line;
    std::getline(in, line); // the column names
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::istringstream row(line);
        for (std::string field; std::getline(row, field, '\t');) {
            fields.push_back(field);
        }
        // The path is the first column and the format the fifth, so shorter rows, blank lines
        // included, are passed over.
        if (fields.size() > 4) {
            files.push_back({fields[0], fields[4]});
        }
    }
    return files;
}
