#pragma once

#include <filesystem>
#include <string>

// The RTF corpus the corpus tests read: $ORVANE_RTF_CORPUS when set, else the team's shared
// folder beside the source tree (../shared/rtf-corpus).
std::filesystem::path RtfCorpusDir();

// Empty when the folder holds a corpus (its MANIFEST.tsv); otherwise the line a test skips with.
std::string RtfCorpusMissing(const std::filesystem::path& corpus);
