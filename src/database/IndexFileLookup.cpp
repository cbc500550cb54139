#include "database/IndexFileLookup.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>

#include "database/AccentFolding.h"
#include "database/MineralIndex.h"
#include "platform/RegularFile.h"

namespace {

// The whole records of a stream one after the other, read a slice at a time.
class RecordSlices final {
public:
    explicit RecordSlices(std::ifstream& in) : m_in(in) {}

    // The next record, or null after the last whole one.
    const char* Next() {
        if (m_nSize - m_nPos < IndexRecord::kSize) {
            const size_t left = m_nSize - m_nPos;
            std::memmove(m_pBytes.get(), m_pBytes.get() + m_nPos, left);
            m_in.read(m_pBytes.get() + left, static_cast<std::streamsize>(kSlice - left));
            m_nSize = left + static_cast<size_t>(m_in.gcount());
            m_nPos = 0;
            if (m_nSize < IndexRecord::kSize) {
                return nullptr;
            }
        }
        const char* record = m_pBytes.get() + m_nPos;
        m_nPos += IndexRecord::kSize;
        return record;
    }

    // Back to the first record.
    void Rewind() {
        m_in.clear();
        m_in.seekg(0);
        m_nSize = 0;
        m_nPos = 0;
    }

private:
    static constexpr size_t kSlice = 455 * IndexRecord::kSize; // just under 64 KiB

    std::ifstream& m_in;
    std::unique_ptr<char[]> m_pBytes = std::make_unique_for_overwrite<char[]>(kSlice);
    size_t m_nSize = 0;
    size_t m_nPos = 0;
};

} // namespace

bool IndexFileLookup::Find(std::string_view name) {
    m_entry.reset();
    std::ifstream in;
    if (!OpenRegularFile(in, MineralIndex::kFileName)) {
        return false;
    }
    std::string folded;
    unsigned char letter = 0;
    if (!MineralIndex::QueryKey(name, folded, letter)) {
        return true;
    }
    RecordSlices records(in);
    // The walk starts at the letter's slot: the first record whose letter key rises above all
    // before it and is the letter. When the keys pass the letter without one, it starts at
    // the first record, as Find does when the slot is empty.
    const char* record = nullptr;
    unsigned char highest = ' ';
    while ((record = records.Next()) != nullptr) {
        const unsigned char key = MineralIndex::LetterKey(IndexRecord::NameIn(record));
        if (key > highest) {
            highest = key;
            if (key >= letter) {
                break;
            }
        }
    }
    if (record == nullptr || highest != letter) {
        records.Rewind();
        record = records.Next();
    }
    std::string candidate;
    for (; record != nullptr; record = records.Next()) {
        const std::string_view recordName = IndexRecord::NameIn(record);
        if (recordName.size() > folded.size()) {
            continue; // folding never shortens a name
        }
        std::string_view key = recordName;
        if (MayFoldAccents(recordName)) {
            candidate = FoldAccents(recordName);
            key = candidate;
        }
        if (MineralIndex::KeyMatches(key, folded)) {
            Take(record, key);
            return true;
        }
    }
    return true;
}

void IndexFileLookup::Take(const char* record, std::string_view folded) {
    std::memcpy(m_record.data(), record, IndexRecord::kSize);
    const char* bytes = m_record.data();
    const std::string_view name = IndexRecord::NameIn(bytes);
    if (folded == name) {
        m_strFolded.clear();
    } else {
        m_strFolded = folded;
    }
    m_entry.emplace(bytes, m_strFolded.empty() ? name : std::string_view(m_strFolded));
}
