#include "compiler/DatabaseBuilder.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "compiler/DatabaseDiagnostics.h"
#include "compiler/DatabaseSource.h"
#include "compiler/DatabaseValidator.h"
#include "compiler/WholeFile.h"
#include "database/DatabaseFileName.h"
#include "database/MineralIndex.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kManifest = ".build-db-files";
constexpr const char* kStaging = ".build-db-staging";

bool WriteFile(const fs::path& path, const std::string& bytes, DatabaseDiagnostics& diag) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        diag.Error(path.string(), "cannot be written");
        return false;
    }
    return true;
}

std::string ReadText(const fs::path& path) {
    std::string bytes;
    ReadWholeFile(path, bytes);
    return bytes;
}

// 64-bit FNV-1a of a file's bytes, as 16 hex digits: enough to tell whether a file is still
// the one this tool wrote.
std::string ContentHash(std::string_view bytes) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// The files the last build wrote, each with the hash of what it wrote ("hash<TAB>name" a
// line); a line without a hash, as a hand may add, maps to an empty hash.
std::map<std::string, std::string> ReadManifest(const fs::path& dir) {
    std::map<std::string, std::string> files;
    std::istringstream in(ReadText(dir / kManifest));
    std::string line;
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        std::string name = tab == std::string::npos ? line : line.substr(tab + 1);
        std::string hash = tab == std::string::npos ? std::string() : line.substr(0, tab);
        // Only names inside the database folder are ever touched.
        if (IsNameInsideDatabaseFolder(name)) {
            files[std::move(name)] = std::move(hash);
        }
    }
    return files;
}

// The files of the last build that this one does not write. False, each named, when one of
// them is not as the last build wrote it: then nothing may be removed.
bool StaleFiles(const fs::path& out, const CompiledDatabase& db, std::vector<fs::path>& stale,
                DatabaseDiagnostics& diag) {
    bool bAllOurs = true;
    std::error_code ec;
    for (const auto& [name, hash] : ReadManifest(out)) {
        const fs::path path = out / name;
        if (db.m_mapFiles.count(name) != 0 || !fs::exists(fs::symlink_status(path, ec))) {
            continue;
        }
        std::string bytes;
        if (hash.empty() || !fs::is_regular_file(fs::symlink_status(path, ec)) ||
            !ReadWholeFile(path, bytes) || ContentHash(bytes) != hash) {
            diag.Error(path.string(), std::string("is listed in ") + kManifest +
                                          " but is not the file build-db wrote there; it is "
                                          "not removed: move it away or delete it yourself");
            bAllOurs = false;
            continue;
        }
        stale.push_back(path);
    }
    return bAllOurs;
}

bool IsDatabaseFolder(const fs::path& dir) {
    std::error_code ec;
    if (!fs::exists(dir, ec)) {
        return true;
    }
    if (!fs::is_directory(dir, ec)) {
        return false;
    }
    return fs::is_empty(dir, ec) || fs::exists(dir / kManifest, ec) ||
           fs::exists(dir / MineralIndex::kFileName, ec);
}

// Make's rules: a space or '#' in a path is escaped with a backslash, '$' doubled.
std::string DepfilePath(const fs::path& path) {
    std::string out;
    for (const char c : fs::absolute(path).lexically_normal().string()) {
        if (c == ' ' || c == '#' || c == '\\') {
            out += '\\';
        } else if (c == '$') {
            out += '$';
        }
        out += c;
    }
    return out;
}

bool WriteDepfile(const DatabaseBuildOptions& options, const std::vector<fs::path>& inputs,
                  DatabaseDiagnostics& diag) {
    std::string text = DepfilePath(options.m_pathDepfileTarget) + ":";
    for (const fs::path& input : inputs) {
        text += " \\\n  " + DepfilePath(input);
    }
    text += '\n';
    return WriteFile(options.m_pathDepfile, text, diag);
}

bool Install(const CompiledDatabase& db, const fs::path& out, DatabaseDiagnostics& diag) {
    std::error_code ec;
    const fs::path staging = out / kStaging;
    fs::remove_all(staging, ec);
    for (const auto& [name, bytes] : db.m_mapFiles) {
        if (!WriteFile(staging / name, bytes, diag)) {
            return false;
        }
    }
    ValidateDatabase(staging, diag);
    if (diag.HasErrors()) {
        fs::remove_all(staging, ec);
        return false;
    }
    std::vector<fs::path> stale;
    if (!StaleFiles(out, db, stale, diag)) {
        fs::remove_all(staging, ec);
        return false;
    }
    std::string manifest;
    for (const auto& [name, bytes] : db.m_mapFiles) {
        fs::create_directories((out / name).parent_path(), ec);
        fs::rename(staging / name, out / name, ec);
        if (ec) {
            diag.Error((out / name).string(), "cannot be moved into place: " + ec.message());
            return false;
        }
        manifest += ContentHash(bytes) + "\t" + name + "\n";
    }
    for (const fs::path& path : stale) {
        fs::remove(path, ec);
    }
    fs::remove_all(staging, ec);
    return WriteFile(out / kManifest, manifest, diag);
}

} // namespace

std::string ShippedCountsHeader(const DatabaseCounts& counts) {
    std::string text =
        "#pragma once\n"
        "\n"
        "// The true figures of the shipped database, written by `orvane build-db` from data/;\n"
        "// do not edit. They are the defaults of the settings of the same names.\n";
    const auto line = [&text](const char* name, int value) {
        text += "inline constexpr int ";
        text += name;
        text += " = " + std::to_string(value) + ";\n";
    };
    line("kShippedNumberOfIMAEntries", counts.m_nSpecies);
    line("kShippedNumberOfSynonyms", counts.m_nSynonyms);
    line("kShippedNumberOfLocalities", counts.m_nLocalities);
    line("kShippedNumberOfEntries", counts.m_nEntries);
    return text;
}

bool BuildDatabase(const DatabaseBuildOptions& options, DatabaseDiagnostics& diag,
                   DatabaseCounts& counts) {
    DatabaseSource source;
    ReadDatabaseSource(options.m_pathSource, source, diag);
    if (!options.m_pathDepfile.empty() && !WriteDepfile(options, source.m_lstInputs, diag)) {
        return false;
    }
    if (diag.HasErrors()) {
        return false;
    }
    CompiledDatabase db;
    if (!CompileDatabase(source, db, diag)) {
        return false;
    }
    counts = db.m_counts;
    if (!IsDatabaseFolder(options.m_pathOut)) {
        diag.Error(options.m_pathOut.string(),
                   "exists and is not a database folder; refusing to write into it");
        return false;
    }
    if (!Install(db, options.m_pathOut, diag)) {
        return false;
    }
    if (!options.m_pathCountsHeader.empty()) {
        const std::string header = ShippedCountsHeader(counts);
        std::error_code ec;
        if (!fs::exists(options.m_pathCountsHeader, ec) ||
            ReadText(options.m_pathCountsHeader) != header) {
            return WriteFile(options.m_pathCountsHeader, header, diag);
        }
    }
    return true;
}
