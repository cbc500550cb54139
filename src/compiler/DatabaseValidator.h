#pragma once

#include <filesystem>

class DatabaseDiagnostics;

// Reads a compiled database folder the way the program does and reports, as errors, whatever
// would show wrong: records out of order or without a letter slot, names or references that
// overflow their fields, an offset that does not point at its entry's "@" line, entry text
// no record reaches, a synonym or a global.loc mineral that MineralIndex::Find cannot find,
// a line holding a raw control character, a text file that does not end with a line feed.
void ValidateDatabase(const std::filesystem::path& dir, DatabaseDiagnostics& diag);
