/*
 * Builds a small mineral database in a test's folder. The index, the data files and the locality
 * list are also held in memory; an addition appends to the copy there and writes the whole file
 * again, so the files can be read after each call.
 */
#include "FixtureDatabase.h"

#include <stdexcept>

#include "TempDir.h"
#include "database/LocalityIndexReader.h"
#include "database/MineralIndex.h"

FixtureDatabase::FixtureDatabase(const TempDir& dir) : m_dir(dir) {}

const std::filesystem::path& FixtureDatabase::Path() const {
    return m_dir.Path();
}

int32_t FixtureDatabase::AddMineral(std::string_view name, std::string_view body, bool accepted,
                                    std::string_view dataFile) {
    std::string text = "@";
    text.append(name);
    text.push_back('\n');
    text.append(body);
    // The text goes in first because the index record needs its offset. In an empty file "@Gypsum"
    // and its line break with a 4-byte body take 12 bytes from offset 0, so the next mineral
    // starts at 12.
    const int32_t offset = AppendData(dataFile, text);
    AddRecord(name, offset, accepted, false, dataFile);
    return offset;
}

void FixtureDatabase::AddSynonym(std::string_view name, std::string_view target, bool accepted) {
    // A synonym has no text of its own: the offset is 0, and the reference holds the target's name
    // in place of a data file.
    AddRecord(name, 0, accepted, true, target);
}

void FixtureDatabase::AddRecord(const IndexRecord& record) {
    // Checked before anything is appended, so a refused record leaves memory and disk as they
    // were.
    if (record.m_strName.size() > IndexRecord::kMaxNameLength ||
        record.m_strRef.size() > IndexRecord::kMaxRefLength) {
        throw std::invalid_argument("fixture record text does not fit its field");
    }
    record.AppendTo(m_strIndex);
    WriteFile(MineralIndex::kFileName, m_strIndex);
}

void FixtureDatabase::AddRecord(std::string_view name, int32_t offset, bool accepted, bool synonym,
                                std::string_view ref) {
    IndexRecord record;
    record.m_strName = name;
    record.m_nOffset = offset;
    record.m_bAccepted = accepted ? 1 : 0;
    record.m_bSynonym = synonym ? 1 : 0;
    record.m_strRef = ref;
    AddRecord(record);
}

// Takes the bytes unchecked, so a test can put a broken or cut-off record in the index.
void FixtureDatabase::AppendIndexBytes(std::string_view bytes) {
    m_strIndex.append(bytes);
    WriteFile(MineralIndex::kFileName, m_strIndex);
}

int32_t FixtureDatabase::AppendData(std::string_view dataFile, std::string_view bytes) {
    auto it = m_mapData.find(dataFile);
    if (it == m_mapData.end()) {
        it = m_mapData.emplace(std::string(dataFile), std::string()).first;
    }
    const auto offset = static_cast<int32_t>(it->second.size());
    it->second.append(bytes);
    WriteFile(dataFile, it->second);
    return offset;
}

// With lead 'x', uncertain, "Cornwall" and "Gypsum" give the line x?Cornwall\Gypsum.
void FixtureDatabase::AddLocality(std::string_view locality, std::string_view mineral,
                                  bool uncertain, char lead) {
    std::string line(1, lead);
    if (uncertain) {
        line.push_back('?');
    }
    line.append(locality);
    line.push_back('\\');
    line.append(mineral);
    line.push_back('\n');
    AppendLocalityBytes(line);
}

void FixtureDatabase::AppendLocalityBytes(std::string_view bytes) {
    m_strLocalities.append(bytes);
    WriteFile(LocalityIndexReader::kFileName, m_strLocalities);
}

std::string FixtureDatabase::DataBytes(std::string_view dataFile) const {
    const auto it = m_mapData.find(dataFile);
    return it != m_mapData.end() ? it->second : std::string();
}

void FixtureDatabase::WriteFile(std::string_view name, const std::string& bytes) const {
    m_dir.WriteFile(name, bytes);
}
