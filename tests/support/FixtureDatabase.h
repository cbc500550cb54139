#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "database/IndexRecord.h"

class TempDir;

// Writes a small database into a TempDir: index records ("winorv32.idx"), data files and
// locality lines ("global.loc"). Every call rewrites the files it touches, so the folder is
// always ready to read. Text is Windows-1252 bytes, written as given.
class FixtureDatabase final {
public:
    static constexpr const char* kDefaultDataFile = "minerals.dat";

    explicit FixtureDatabase(const TempDir& dir);
    FixtureDatabase(const FixtureDatabase&) = delete;
    FixtureDatabase& operator=(const FixtureDatabase&) = delete;

    const std::filesystem::path& Path() const;

    // Appends "@<name>\n" and `body` (lines ending in "\n", written as given) to `dataFile`
    // and an index record that points at the "@" line. Returns that line's offset.
    int32_t AddMineral(std::string_view name, std::string_view body, bool accepted = true,
                       std::string_view dataFile = kDefaultDataFile);

    // An index record for a synonym of `target`; no data is written.
    void AddSynonym(std::string_view name, std::string_view target, bool accepted = false);

    // An index record written exactly as given (any offset, any reference).
    void AddRecord(const IndexRecord& record);
    void AddRecord(std::string_view name, int32_t offset, bool accepted, bool synonym,
                   std::string_view ref);

    // Raw bytes at the end of the index file, after the records (e.g. a partial record).
    void AppendIndexBytes(std::string_view bytes);

    // Raw bytes at the end of a data file; returns the offset where they start.
    int32_t AppendData(std::string_view dataFile, std::string_view bytes);

    // A locality-index line: lead character, "?" when uncertain, locality, "\", mineral, "\n".
    void AddLocality(std::string_view locality, std::string_view mineral, bool uncertain = false,
                     char lead = ' ');
    // Raw bytes at the end of "global.loc" (no line feed added).
    void AppendLocalityBytes(std::string_view bytes);

    const std::string& IndexBytes() const { return m_strIndex; }
    std::string DataBytes(std::string_view dataFile = kDefaultDataFile) const;

private:
    void WriteFile(std::string_view name, const std::string& bytes) const;

    const TempDir& m_dir;
    std::string m_strIndex;
    std::map<std::string, std::string, std::less<>> m_mapData;
    std::string m_strLocalities;
};
