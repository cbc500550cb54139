#pragma once

#include <filesystem>
#include <string>

// Reads a whole file as bytes; false when it cannot be opened.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes);
