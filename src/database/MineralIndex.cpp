#include "database/MineralIndex.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "database/AccentFolding.h"
#include "database/IndexLoadProgress.h"
#include "database/IndexRecord.h"
#include "platform/AnsiCase.h"

namespace {

// A text field of a record: its length up to the NUL (or the whole width), and whether any of
// those bytes is above 127, the mark of a name that may fold. Read eight bytes at a time, as
// the load does this for every record.
struct FieldScan {
    size_t m_nLength = 0;
    bool m_bHighByte = false;
};

// Inlined: the call alone cost a sixth of the load.
inline __attribute__((always_inline)) FieldScan ScanField(const char* field, size_t width) {
    constexpr uint64_t kOnes = 0x0101010101010101;
    constexpr uint64_t kHighBits = 0x8080808080808080;
    uint64_t seen = 0;
    size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= width; i += 8) {
            uint64_t word = 0;
            std::memcpy(&word, field + i, 8);
            // The lowest byte flagged here is the first NUL; flags above it may be false.
            const uint64_t nul = (word - kOnes) & ~word & kHighBits;
            if (nul != 0) {
                const int before = std::countr_zero(nul) / 8;
                if (before > 0) {
                    seen |= word & (~uint64_t{0} >> (64 - 8 * before));
                }
                return {i + static_cast<size_t>(before), (seen & kHighBits) != 0};
            }
            seen |= word;
        }
    }
    for (; i < width && field[i] != '\0'; ++i) {
        seen |= static_cast<unsigned char>(field[i]);
    }
    return {i, (seen & kHighBits) != 0};
}

} // namespace

MineralIndex::MineralIndex() = default;

// What the decoding of the records gathers on its way.
struct MineralIndex::LoadState {
    IndexLoadProgress* m_pProgress = nullptr;
    int m_nPosition = 0;
    unsigned char m_nHighestKey = ' ';
    size_t m_nFoldBytes = 0;
};

bool MineralIndex::Reload(IndexLoadProgress* progress) {
    Clear();
    if (progress != nullptr) {
        progress->SetPosition(0);
    }
    if (!m_records.ReadWhole(kFileName)) {
        return false;
    }
    m_lstEntries.reserve(m_records.Size() / IndexRecord::kSize);
    LoadState state{progress};
    DecodeRecords(state);
    FoldNames(state);
    return true;
}

void MineralIndex::LoadFromBytes(std::string_view bytes, IndexLoadProgress* progress) {
    Clear();
    if (progress != nullptr) {
        progress->SetPosition(0);
    }
    m_records.Assign(bytes);
    m_lstEntries.reserve(bytes.size() / IndexRecord::kSize);
    LoadState state{progress};
    DecodeRecords(state);
    FoldNames(state);
}

void MineralIndex::DecodeRecords(LoadState& state) {
    // Every record is decoded once, in place: the texts are views into the records held. A name
    // that needs no folding is its own folded key; one that does is marked by a null folded
    // view and folded once all are decoded (FoldNames). Each entry is written in one go.
    const size_t count = m_records.Size() / IndexRecord::kSize;
    IndexEntry* previous = nullptr;
    for (size_t i = 0; i < count; ++i) {
        const char* record = m_records.Data() + i * IndexRecord::kSize;
        const FieldScan nameScan = ScanField(record, IndexRecord::kNameField);
        const std::string_view name(record, nameScan.m_nLength);
        const char* ref = record + IndexRecord::kRefAt;
        if (nameScan.m_bHighByte) {
            state.m_nFoldBytes += 2 * name.size(); // a character folds to at most two
        }
        IndexEntry& entry = m_lstEntries.emplace_back(IndexEntry{
            nullptr, previous, name,
            std::string_view(ref, ScanField(ref, IndexRecord::kRefField).m_nLength),
            IndexRecord::OffsetIn(record), IndexRecord::AcceptedIn(record),
            IndexRecord::SynonymIn(record), nameScan.m_bHighByte ? std::string_view() : name});
        if (previous != nullptr) {
            previous->m_pNext = &entry;
        } else {
            m_pHead = &entry;
        }
        previous = &entry;

        // Keys only ever rise: a key above 'z' leaves every later letter without a slot.
        const unsigned char key = LetterKey(name);
        if (key > state.m_nHighestKey) {
            state.m_nHighestKey = key;
            if (key >= 'a' && key <= 'z') {
                m_apLetterStart[key - 'a'] = &entry;
                if (state.m_pProgress != nullptr) {
                    state.m_nPosition += 4;
                    state.m_pProgress->SetPosition(state.m_nPosition);
                }
            }
        }
    }
    m_nCount = static_cast<int>(m_lstEntries.size());
}

void MineralIndex::FoldNames(const LoadState& state) {
    if (state.m_nFoldBytes == 0) {
        return;
    }
    m_strFolded.reserve(state.m_nFoldBytes);
    for (IndexEntry& entry : m_lstEntries) {
        if (entry.m_strFolded.data() == nullptr) {
            const size_t start = m_strFolded.size();
            AppendFoldedAccents(m_strFolded, entry.m_strName);
            entry.m_strFolded =
                std::string_view(m_strFolded.data() + start, m_strFolded.size() - start);
        }
    }
}

void MineralIndex::Clear() {
    m_pHead = nullptr;
    m_apLetterStart.fill(nullptr);
    m_nCount = 0;
    m_lstEntries.clear();
    m_lstEntries.shrink_to_fit();
    m_strFolded.clear();
    m_strFolded.shrink_to_fit();
    m_records.Clear();
}

const IndexEntry* MineralIndex::Find(const char* name) const {
    if (name == nullptr) {
        return nullptr;
    }
    return Find(std::string_view(name));
}

const IndexEntry* MineralIndex::Find(std::string_view name) const {
    std::string folded;
    unsigned char key = 0;
    if (!QueryKey(name, folded, key)) {
        return nullptr;
    }
    const IndexEntry* entry = m_apLetterStart[key - 'a'];
    if (entry == nullptr) {
        entry = m_pHead;
    }
    if (entry == nullptr) {
        return nullptr; // an empty index
    }
    // The walk runs on past the letter: a disordered file still finds every entry. The list
    // is m_lstEntries in order, and stepping through the array instead of following m_pNext
    // lets the processor load ahead: about three times faster on the shipped index.
    for (size_t i = static_cast<size_t>(entry - m_lstEntries.data()); i < m_lstEntries.size();
         ++i) {
        const IndexEntry& candidate = m_lstEntries[i];
        if (KeyMatches(candidate.m_strFolded, folded)) {
            return &candidate;
        }
    }
    return nullptr;
}

bool MineralIndex::QueryKey(std::string_view name, std::string& folded, unsigned char& letter) {
    const size_t first = name.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return false;
    }
    name.remove_prefix(first);
    letter = LetterKey(name);
    if (letter < 'a' || letter > 'z') {
        return false;
    }
    // Folding at most doubles the length; don't fold what cannot fit.
    if (name.size() > 2 * kMaxFoldedQuery) {
        return false;
    }
    folded = FoldAccents(name);
    return folded.size() <= kMaxFoldedQuery;
}

bool MineralIndex::KeyMatches(std::string_view entryFolded, std::string_view folded) {
    // Case folding maps byte to byte, so texts of different lengths are never equal.
    return entryFolded.size() == folded.size() && AnsiEqualNoCase(entryFolded, folded);
}

const IndexEntry* MineralIndex::GetLetterStart(char letter) const {
    if (letter < 'a' || letter > 'z') {
        return nullptr;
    }
    return m_apLetterStart[letter - 'a'];
}

unsigned char MineralIndex::LetterKey(std::string_view name) {
    if (name.empty()) {
        return 0;
    }
    auto key = static_cast<unsigned char>(name.front());
    if (key >= 0x80) {
        key = static_cast<unsigned char>(FoldAccentChar(name.front()));
    }
    if (key >= 'A' && key <= 'Z') {
        key = static_cast<unsigned char>(key - 'A' + 'a');
    }
    return key;
}
