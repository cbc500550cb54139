#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

// The Word and Write corpus the converter tests read: $ORVANE_DOC_CORPUS when set, else the
// team's shared folder beside the source tree (../shared/doc-corpus).
std::filesystem::path DocCorpusDir();

// Empty when the folder holds a corpus (its MANIFEST.tsv); otherwise the line a test skips with.
std::string DocCorpusMissing(const std::filesystem::path& corpus);

struct DocCorpusFile {
    std::string m_strPath;   // relative to the corpus folder
    std::string m_strFormat; // word6, word95, word97+, worddos, write
};

// Test listings name a file by its path.
inline void PrintTo(const DocCorpusFile& file, std::ostream* os) {
    *os << file.m_strPath;
}

// The files the manifest lists; empty without a corpus.
std::vector<DocCorpusFile> ReadDocCorpusManifest(const std::filesystem::path& corpus);
