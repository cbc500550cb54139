/*
 * Checks a finished database folder by loading it with the database's own reader classes. The
 * index comes first: its raw records are examined, then it is loaded, and the later checks walk
 * the loaded list to test order, letter slots, data files, localities and the property table
 * against it. Data files are read once and cached with the offsets that records reach, which later
 * reveals entries no record points at. Without an index file nothing else is checked. Findings go
 * to the diagnostics and no file is changed.
 */
#include "compiler/DatabaseValidator.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>

#include "compiler/DatabaseDiagnostics.h"
#include "compiler/WholeFile.h"
#include "database/DatabaseFolder.h"
#include "database/IndexRecord.h"
#include "database/LocalityIndexReader.h"
#include "database/MineralIndex.h"
#include "database/PropertyTable.h"
#include "platform/AnsiCase.h"
#include "platform/AnsiCodec.h"

namespace {

// Tabs and carriage returns count as raw controls too; the line feed is the one exception below
// 0x20.
bool IsRawControl(unsigned char c) {
    // The five bytes Windows-1252 leaves unassigned are C1 controls to every reader.
    return (c < 0x20 && c != '\n') || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F ||
           c == 0x90 || c == 0x9D;
}

// Every line ends with a line feed (a last line without one is lost to the readers) and
// holds no raw control character.
void CheckTextFile(const std::string& name, const std::string& bytes, DatabaseDiagnostics& diag) {
    if (!bytes.empty() && bytes.back() != '\n') {
        diag.Error(name, "the last line has no line feed");
    }
    int line = 1;
    int reported = 0;
    for (const char c : bytes) {
        // The counter moves only on a control character, so a file full of them gives five
        // messages and no more.
        if (IsRawControl(static_cast<unsigned char>(c)) && reported++ < 5) {
            diag.Error(DatabaseDiagnostics::Where(name, line), "raw control character in a line");
        }
        line += c == '\n' ? 1 : 0;
    }
}

// A text field of fixed width must hold its terminator within that width; without one, reading it
// as a C string would run on into the bytes behind it.
bool HasNul(const char* field, size_t width) {
    return std::memchr(field, '\0', width) != nullptr;
}

// Data files lie directly in the database folder. A reference that is empty, "." or "..", or holds
// a slash is not read and is reported like a missing file.
bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

// Made for a single Run: m_index is empty until Run loads it, and the cached data files belong to
// that one folder.
class Validator final {
public:
    Validator(const std::filesystem::path& dir, DatabaseDiagnostics& diag)
        : m_dir(dir), m_diag(diag) {}

    void Run() {
        std::string bytes;
        if (!ReadWholeFile(m_dir / MineralIndex::kFileName, bytes)) {
            m_diag.Error(MineralIndex::kFileName, "missing");
            return;
        }
        // The field checks need the raw bytes, and the checks after the load need the index, so
        // this order is fixed.
        CheckRecords(bytes);
        m_index.LoadFromBytes(bytes, nullptr);
        CheckOrderAndSlots();
        CheckEntries();
        CheckLocalityIndex();
        CheckPropertyTable();
        std::string tips;
        // Tips are optional: a folder without them gives no message.
        if (ReadWholeFile(m_dir / DatabaseFolder::kTips, tips)) {
            CheckTextFile(DatabaseFolder::kTips, tips, m_diag);
        }
    }

private:
    void CheckRecords(const std::string& bytes) {
        if (bytes.size() % IndexRecord::kSize != 0) {
            m_diag.Error(MineralIndex::kFileName,
                         "its size is not a whole number of 144-byte records");
        }
        // Visits whole records only. With 300 bytes the size error is raised, the records at 0 and
        // 144 are checked and the last 12 bytes are left alone.
        for (size_t i = 0; i + IndexRecord::kSize <= bytes.size(); i += IndexRecord::kSize) {
            const char* record = bytes.data() + i;
            // Records are named by number, from 1, because the name itself may be what is broken.
            const std::string where = "record " + std::to_string(i / IndexRecord::kSize + 1);
            if (!HasNul(record, IndexRecord::kNameField) || record[0] == '\0') {
                m_diag.Error(where, "the name is empty or longer than 99 characters");
            }
            // The reference starts at byte 112; 31 characters and a NUL end at 144, the size of
            // the record. The terminator is looked for first, over the whole field.
            if (!HasNul(record + 112, IndexRecord::kRefField) || record[112] == '\0') {
                m_diag.Error(where, "the reference is empty or longer than 31 characters");
            }
        }
    }

    void CheckOrderAndSlots() {
        const IndexEntry* previous = nullptr;
        std::map<unsigned char, const IndexEntry*> firstOfKey;
        for (const IndexEntry* e = m_index.GetFirst(); e != nullptr; e = e->GetNext()) {
            const unsigned char key = MineralIndex::LetterKey(e->GetName());
            // Does nothing when the key is already there, so the map keeps the first entry of each
            // letter.
            firstOfKey.emplace(key, e);
            if (previous != nullptr) {
                const unsigned char previousKey = MineralIndex::LetterKey(previous->GetName());
                // The order must rise strictly: letter key first, then folded name. Equal names
                // fail as well, so duplicates standing side by side show up here.
                if (key < previousKey ||
                    (key == previousKey &&
                     AnsiCompareNoCase(previous->GetFolded(), e->GetFolded()) >= 0)) {
                    m_diag.Error(MineralIndex::kFileName,
                                 "\"" + std::string(e->GetName()) + "\" is out of order after \"" +
                                     std::string(previous->GetName()) + "\"");
                }
            }
            previous = e;
        }
        for (char letter = 'a'; letter <= 'z'; ++letter) {
            const auto it = firstOfKey.find(static_cast<unsigned char>(letter));
            // A letter with no entries must have a null start slot.
            const IndexEntry* expected = it == firstOfKey.end() ? nullptr : it->second;
            if (m_index.GetLetterStart(letter) != expected) {
                m_diag.Error(MineralIndex::kFileName, std::string("the start slot of '") + letter +
                                                          "' is not its first entry");
            }
        }
    }

    // Gives the bytes of a data file, or null when it cannot be read. Failures are cached as well,
    // so a missing file is reported once however many entries name it. The pointer stays valid
    // while further files are added, since a std::map does not move its elements.
    const std::string* DataFile(const std::string& name) {
        const auto found = m_mapFiles.find(name);
        if (found != m_mapFiles.end()) {
            return found->second.m_bRead ? &found->second.m_strBytes : nullptr;
        }
        DataFileState& state = m_mapFiles[name];
        state.m_bRead = IsPlainFileName(name) && ReadWholeFile(m_dir / name, state.m_strBytes);
        if (!state.m_bRead) {
            m_diag.Error(name, "a data file the index names is missing");
            return nullptr;
        }
        CheckTextFile(name, state.m_strBytes, m_diag);
        return &state.m_strBytes;
    }

    void CheckEntries() {
        for (const IndexEntry* e = m_index.GetFirst(); e != nullptr; e = e->GetNext()) {
            const unsigned char key = MineralIndex::LetterKey(e->GetName());
            // Names whose key is not a letter from 'a' to 'z' are left out of the lookup test.
            const bool findable = key >= 'a' && key <= 'z';
            if (findable && m_index.Find(e->GetName()) != e) {
                m_diag.Error(e->GetName(), "a lookup by this name finds another entry");
            }
            if (e->IsSynonym()) {
                // A synonym that leads back to itself counts as having no target.
                const IndexEntry* target = m_index.Find(e->GetRef());
                if (target == nullptr || target == e) {
                    m_diag.Error(e->GetName(), "synonym of \"" + std::string(e->GetRef()) +
                                                   "\", which has no entry");
                }
                continue;
            }
            const std::string* data = DataFile(std::string(e->GetRef()));
            if (data == nullptr) {
                continue;
            }
            const auto offset = static_cast<size_t>(e->GetOffset());
            // The line feed is part of the comparison, so "@Quartz\n" does not match an entry
            // "@Quartzite".
            const std::string line = "@" + std::string(e->GetName()) + "\n";
            // The order matters: a negative offset turns into a huge number in the cast, and
            // compare throws when the position lies past the end, so both are ruled out first. The
            // offset must also be the start of a line, either 0 or just behind a line feed.
            if (e->GetOffset() < 0 || offset >= data->size() ||
                (offset > 0 && (*data)[offset - 1] != '\n') ||
                data->compare(offset, line.size(), line) != 0) {
                m_diag.Error(e->GetName(), "the offset does not point at its \"@\" line in " +
                                               std::string(e->GetRef()));
                continue;
            }
            // Only offsets that passed are noted. An entry whose record has a wrong offset can
            // therefore be reported twice, here by name and below by its unreached "@" line.
            m_mapFiles[std::string(e->GetRef())].m_setReached.insert(offset);
        }
        // The opposite direction: each "@" line in the files read must have a record. The walk
        // goes from line start to line start, so an "@" inside a line is not mistaken for an
        // entry.
        for (const auto& [name, state] : m_mapFiles) {
            if (!state.m_bRead) {
                continue;
            }
            const std::string& bytes = state.m_strBytes;
            for (size_t start = 0; start < bytes.size();) {
                if (bytes[start] == '@' && state.m_setReached.count(start) == 0) {
                    m_diag.Error(name, "an entry no record points at: " +
                                           bytes.substr(start, bytes.find('\n', start) - start));
                }
                const size_t end = bytes.find('\n', start);
                start = end == std::string::npos ? bytes.size() : end + 1;
            }
        }
    }

    void CheckLocalityIndex() {
        std::string bytes;
        if (!ReadWholeFile(m_dir / LocalityIndexReader::kFileName, bytes)) {
            m_diag.Error(LocalityIndexReader::kFileName, "missing");
            return;
        }
        CheckTextFile(LocalityIndexReader::kFileName, bytes, m_diag);
        std::istringstream in(bytes);
        LocalityIndexReader reader(in);
        LocalityLine line;
        size_t lines = 0;
        // A mineral can appear on many lines; remembering the answer means one lookup and at most
        // one message for each name.
        std::unordered_map<std::string, bool> found;
        while (reader.Next(line)) {
            ++lines;
            if (line.m_strLocality.empty()) {
                m_diag.Error(LocalityIndexReader::kFileName, "a line with no locality");
            }
            auto [it, added] = found.emplace(line.m_strMineral, false);
            if (added) {
                it->second = m_index.Find(line.m_strMineral) != nullptr;
                if (!it->second) {
                    m_diag.Error(LocalityIndexReader::kFileName,
                                 "mineral \"" + line.m_strMineral + "\" is not found in the index");
                }
            }
        }
        // Compares the lines the reader handed out with the line feeds in the file: 1000 line
        // feeds and 998 lines read are reported as 2 lines.
        const auto written = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
        if (lines != written) {
            m_diag.Error(LocalityIndexReader::kFileName,
                         std::to_string(written - lines) +
                             " lines have no backslash before the mineral");
        }
    }

    // Stays in the cache with m_bRead false after a failed read, which marks the file as already
    // reported.
    struct DataFileState {
        bool m_bRead = false;
        std::string m_strBytes;
        std::set<size_t> m_setReached; // offsets of the "@" lines records point at
    };

    std::filesystem::path m_dir;
    DatabaseDiagnostics& m_diag;
    // One record per accepted species, in index order, so the search lists what the
    // index can show.
    void CheckPropertyTable() {
        const std::string name = PropertyTable::kFileName;
        PropertyTable table;
        std::string error;
        std::string bytes;
        if (!ReadWholeFile(m_dir / name, bytes)) {
            m_diag.Error(name, "missing");
            return;
        }
        if (!table.LoadFromBytes(bytes, error)) {
            m_diag.Error(name, error);
            return;
        }
        // The table and the index are walked in step, the record moving on only when an accepted
        // species matches it. Names are compared as stored and converted to UTF-8 just for the
        // message.
        auto record = table.Records().begin();
        for (const IndexEntry* e = m_index.GetFirst(); e != nullptr; e = e->GetNext()) {
            if (!e->IsAccepted() || e->IsSynonym()) {
                continue;
            }
            if (record == table.Records().end() || record->m_strName != e->GetName()) {
                m_diag.Error(name, "no record for the species \"" + AnsiToUtf8(e->GetName()) +
                                       "\" in its place");
                // Stops at the first mismatch: after one gap every later pair would be out of step
                // and reported too.
                return;
            }
            ++record;
        }
        // Records left over once the index is through have no species; the message names the first
        // of them.
        if (record != table.Records().end()) {
            m_diag.Error(name, "a record for \"" + AnsiToUtf8(record->m_strName) +
                                   "\", which is not a species of the index");
        }
    }

    MineralIndex m_index;
    std::map<std::string, DataFileState> m_mapFiles;
};

} // namespace

void ValidateDatabase(const std::filesystem::path& dir, DatabaseDiagnostics& diag) {
    Validator validator(dir, diag);
    validator.Run();
}
