#pragma once

#include <filesystem>
#include <string>

#include "compiler/DatabaseCompiler.h"

class DatabaseDiagnostics;

struct DatabaseBuildOptions {
    std::filesystem::path m_pathSource; // the source folder (data/)
    std::filesystem::path m_pathOut;    // the database folder to write
    // Optional: a C++ header with the true counts, rewritten only when they change.
    std::filesystem::path m_pathCountsHeader;
    // Optional: a make-style dependency file naming every input, for the build system;
    // its target is m_pathDepfileTarget.
    std::filesystem::path m_pathDepfile;
    std::filesystem::path m_pathDepfileTarget;
};

// Reads the source, compiles it, writes the files into a staging folder inside the output
// folder, validates them there and only then moves them into place, so a refused or broken
// database never replaces a good one. Files a previous build wrote and this one does not
// (a removed article) are deleted; nothing else in the folder is touched. An existing folder
// that is neither empty nor a database folder is refused.
bool BuildDatabase(const DatabaseBuildOptions& options, DatabaseDiagnostics& diag,
                   DatabaseCounts& counts);

// The generated header: `inline constexpr int kShippedNumberOfIMAEntries = ...;` and the
// same for kShippedNumberOfSynonyms, kShippedNumberOfLocalities, kShippedNumberOfEntries.
std::string ShippedCountsHeader(const DatabaseCounts& counts);
