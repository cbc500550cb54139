#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A corpus some tests read: the folder named by the environment variable when it is set,
// else the team's shared folder beside the source tree (../shared/<sharedFolder>).
std::filesystem::path SharedCorpusDir(const char* pszVariable, std::string_view sharedFolder);

// Empty when the folder holds a corpus (its MANIFEST.tsv); otherwise the line a test skips
// with: "<what> not found at <folder>; set <variable>".
std::string SharedCorpusMissing(const std::filesystem::path& corpus, std::string_view what,
                                std::string_view variable);
