#pragma once

#include <string>
#include <utility>
#include <vector>

// Builds a small compound file (512-byte sectors, up to three root streams, under 64 KB) for
// fixtures: streams under 4096 bytes go into the mini stream, as real files keep them.
std::string BuildCompoundFile(const std::vector<std::pair<std::string, std::string>>& streams);

// A Word document's main stream: the file-information block's identifier and version, then
// `size` bytes in all.
std::string WordDocumentStream(unsigned ident, unsigned nFib, size_t size = 4608);
