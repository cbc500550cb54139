#include "DocCorpus.h"

#include "TempDir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

std::filesystem::path DocCorpusDir() {
    const char* dir = std::getenv("ORVANE_DOC_CORPUS");
    if (dir != nullptr && *dir != '\0') {
        return dir;
    }
    return SourceDir() / ".." / "shared" / "doc-corpus";
}

std::string DocCorpusMissing(const std::filesystem::path& corpus) {
    std::error_code error;
    if (std::filesystem::is_regular_file(corpus / "MANIFEST.tsv", error)) {
        return {};
    }
    return "Word and Write corpus not found at " + corpus.lexically_normal().string() +
           "; set ORVANE_DOC_CORPUS";
}

std::vector<DocCorpusFile> ReadDocCorpusManifest(const std::filesystem::path& corpus) {
    std::vector<DocCorpusFile> files;
    std::ifstream in(corpus / "MANIFEST.tsv");
    std::string line;
    std::getline(in, line); // the column names
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::istringstream row(line);
        for (std::string field; std::getline(row, field, '\t');) {
            fields.push_back(field);
        }
        if (fields.size() > 4) {
            files.push_back({fields[0], fields[4]});
        }
    }
    return files;
}
