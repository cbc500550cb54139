#include "database/MineralIndex.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <string>
#include <system_error>

#include "database/AccentFolding.h"
#include "database/IndexLoadProgress.h"
#include "database/IndexRecord.h"
#include "platform/AnsiCase.h"
#include "platform/RegularFile.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// A text field of a record: its length up to the NUL (or the whole width), and whether any of
// those bytes is above 127, the mark of a name that may fold. Read sixteen (or eight) bytes at
// a time, as the load does this for every record.
struct FieldScan {
    size_t m_nLength = 0;
    bool m_bHighByte = false;
};

// Inlined: the call alone cost a sixth of the load.
inline __attribute__((always_inline)) FieldScan ScanField(const char* field, size_t width) {
    bool high = false;
    size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= width; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(field + i));
        const auto nul =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_setzero_si128())));
        const auto highBits = static_cast<unsigned>(_mm_movemask_epi8(block));
        if (nul != 0) {
            const int before = std::countr_zero(nul);
            high = high || (highBits & ((1U << before) - 1)) != 0;
            return {i + static_cast<size_t>(before), high};
        }
        high = high || highBits != 0;
    }
#else
    if constexpr (std::endian::native == std::endian::little) {
        constexpr uint64_t kOnes = 0x0101010101010101;
        constexpr uint64_t kHighBits = 0x8080808080808080;
        uint64_t seen = 0;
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
        high = (seen & kHighBits) != 0;
    }
#endif
    for (; i < width && field[i] != '\0'; ++i) {
        high = high || static_cast<unsigned char>(field[i]) >= 0x80;
    }
    return {i, high};
}

// ScanField for a record's name, quicker for the usual name that ends in its first sixteen
// bytes.
inline __attribute__((always_inline)) FieldScan ScanName(const char* record) {
#if defined(__SSE2__)
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(record));
    const auto nul =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_setzero_si128())));
    if (nul != 0) [[likely]] {
        const int length = std::countr_zero(nul);
        const auto highBits = static_cast<unsigned>(_mm_movemask_epi8(block));
        return {static_cast<size_t>(length), (highBits & ((1U << length) - 1)) != 0};
    }
#endif
    return ScanField(record, IndexRecord::kNameField);
}

} // namespace

MineralIndex::MineralIndex() = default;

// What the decoding of the records gathers on its way.
struct MineralIndex::LoadState {
    IndexLoadProgress* m_pProgress = nullptr;
    int m_nPosition = 0;
    unsigned char m_nHighestKey = ' ';
    size_t m_nFoldBytes = 0;
    // The letter slots as places in the entries, which may still move while the file is read.
    std::array<size_t, 26> m_anLetterStart{};
    std::array<bool, 26> m_abLetterSet{};
};

bool MineralIndex::Reload(IndexLoadProgress* progress) {
    std::ifstream in;
    if (!OpenRegularFile(in, kFileName)) {
        Clear();
        if (progress != nullptr) {
            progress->SetPosition(0);
        }
        return false;
    }
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(kFileName, ec);
    LoadFromStream(in, ec ? 0 : static_cast<size_t>(size), progress);
    return true;
}

void MineralIndex::LoadFromStream(std::istream& in, size_t expected, IndexLoadProgress* progress) {
    Clear();
    if (progress != nullptr) {
        progress->SetPosition(0);
    }
    m_records.Reserve(expected);
    ReserveEntries(expected / IndexRecord::kSize);
    LoadState state{progress};
    // Each piece is decoded as soon as it is read, while it is still in the cache: decoding
    // after reading the whole file fetched every record back from memory.
    constexpr size_t kPiece = 256 * 1024;
    while (m_records.Size() < expected) {
        if (m_records.AppendFrom(in, std::min(kPiece, expected - m_records.Size())) == 0) {
            break;
        }
        DecodeRecords(state);
    }
    // Whatever the size did not tell (a file that grew). The bytes may move as they grow.
    if (in && in.peek() != std::istream::traits_type::eof()) {
        while (m_records.AppendFrom(in, kPiece) != 0) {
        }
        RepointEntries();
        ReserveEntries(m_records.Size() / IndexRecord::kSize);
        DecodeRecords(state);
    }
    FinishLoad(state);
}

void MineralIndex::LoadFromBytes(std::string_view bytes, IndexLoadProgress* progress) {
    Clear();
    if (progress != nullptr) {
        progress->SetPosition(0);
    }
    m_records.Assign(bytes);
    ReserveEntries(bytes.size() / IndexRecord::kSize);
    LoadState state{progress};
    DecodeRecords(state);
    FinishLoad(state);
}

void MineralIndex::ReserveEntries(size_t count) {
    if (count <= m_nRoom) {
        return;
    }
    auto entries = std::make_unique_for_overwrite<IndexEntry[]>(count);
    for (int i = 0; i < m_nCount; ++i) {
        entries[static_cast<size_t>(i)] = m_pEntries[static_cast<size_t>(i)];
    }
    m_pEntries = std::move(entries);
    m_nRoom = count;
}

void MineralIndex::RepointEntries() {
    for (int i = 0; i < m_nCount; ++i) {
        IndexEntry& entry = m_pEntries[static_cast<size_t>(i)];
        entry.m_pRecord = m_records.Data() + static_cast<size_t>(i) * IndexRecord::kSize;
        if (entry.m_pFolded != nullptr) {
            entry.m_pFolded = entry.m_pRecord; // not folded yet: its own name
        }
    }
}

void MineralIndex::DecodeRecords(LoadState& state) {
    // Every record is decoded once, in place: the texts are views into the records held. A name
    // that needs no folding is its own folded key; one that does is marked by a null folded
    // key and folded once all are decoded (FinishLoad). What the loop carries is kept in
    // locals: the entries' byte-sized fields may alias anything, so the compiler would reload
    // members after every entry written.
    const size_t count = m_records.Size() / IndexRecord::kSize;
    const char* records = m_records.Data();
    IndexEntry* entries = m_pEntries.get();
    unsigned char highest = state.m_nHighestKey;
    size_t foldBytes = 0;
    for (auto i = static_cast<size_t>(m_nCount); i < count; ++i) {
        const char* record = records + i * IndexRecord::kSize;
        const FieldScan nameScan = ScanName(record);
        const std::string_view name(record, nameScan.m_nLength);
        if (nameScan.m_bHighByte) {
            foldBytes += 2 * name.size(); // a character folds to at most two
        }
        entries[i] =
            IndexEntry(record, name.size(), nameScan.m_bHighByte ? std::string_view() : name,
                       i == 0 ? IndexEntry::kFirst : 0);

        // Keys only ever rise: a key above 'z' leaves every later letter without a slot.
        const unsigned char key = LetterKey(name);
        if (key > highest) {
            highest = key;
            if (key >= 'a' && key <= 'z') {
                state.m_anLetterStart[key - 'a'] = i;
                state.m_abLetterSet[key - 'a'] = true;
                if (state.m_pProgress != nullptr) {
                    state.m_nPosition += 4;
                    state.m_pProgress->SetPosition(state.m_nPosition);
                }
            }
        }
    }
    state.m_nHighestKey = highest;
    state.m_nFoldBytes += foldBytes;
    m_nCount = static_cast<int>(count);
}

void MineralIndex::FinishLoad(const LoadState& state) {
    if (m_nCount == 0) {
        return;
    }
    IndexEntry* entries = m_pEntries.get();
    entries[m_nCount - 1].m_nPlace |= IndexEntry::kLast;
    m_pHead = entries;
    for (size_t k = 0; k < m_apLetterStart.size(); ++k) {
        if (state.m_abLetterSet[k]) {
            m_apLetterStart[k] = entries + state.m_anLetterStart[k];
        }
    }
    if (state.m_nFoldBytes == 0) {
        return;
    }
    m_strFolded.reserve(state.m_nFoldBytes);
    for (int i = 0; i < m_nCount; ++i) {
        IndexEntry& entry = entries[i];
        if (entry.m_pFolded == nullptr) {
            const size_t start = m_strFolded.size();
            AppendFoldedAccents(m_strFolded, entry.GetName());
            entry.m_pFolded = m_strFolded.data() + start;
            entry.m_nFoldedLength = static_cast<uint8_t>(m_strFolded.size() - start);
        }
    }
}

void MineralIndex::Clear() {
    m_pHead = nullptr;
    m_apLetterStart.fill(nullptr);
    m_nCount = 0;
    m_pEntries.reset();
    m_nRoom = 0;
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
    // The walk runs on past the letter: a disordered file still finds every entry.
    const IndexEntry* end = m_pEntries.get() + m_nCount;
    for (const IndexEntry* candidate = entry; candidate != end; ++candidate) {
        if (KeyMatches(candidate->GetFolded(), folded)) {
            return candidate;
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
