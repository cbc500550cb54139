#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

// The converters built beside the program.
std::string BuiltConverterFolder();

// A file's text as the program reads it: detection, then the converter for its type, then
// the rich text's plain text in UTF-8. `type` gets the detected type.
std::string ReadThroughConverters(const std::filesystem::path& path, int& type);

// The rich text a built converter makes of a file.
std::string ImportRtf(const std::filesystem::path& path, const char* converterFileName);

// The distinct words of a text, letters in lower case.
std::set<std::string> WordsOf(const std::string& text);
