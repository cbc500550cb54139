#include "database/MineralIndex.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "database/AccentFolding.h"
#include "database/IndexLoadProgress.h"
#include "database/IndexRecord.h"
#include "platform/AnsiCase.h"
#include "platform/RegularFile.h"

namespace {

// The whole file in one read into a buffer that is not zero-filled first; false when it
// cannot be opened.
class WholeFile final {
public:
    bool Read(const char* name) {
        std::ifstream in;
        if (!OpenRegularFile(in, name)) {
            return false;
        }
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(name, ec);
        if (!ec && size > 0) {
            m_pBuffer = std::make_unique_for_overwrite<char[]>(static_cast<size_t>(size));
            in.read(m_pBuffer.get(), static_cast<std::streamsize>(size));
            m_nSize = static_cast<size_t>(in.gcount());
        }
        // Whatever the size did not tell (a file that grew).
        char chunk[65536];
        while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
            if (m_strGrown.empty()) {
                m_strGrown.assign(m_pBuffer.get(), m_nSize);
            }
            m_strGrown.append(chunk, static_cast<size_t>(in.gcount()));
        }
        return true;
    }

    std::string_view Bytes() const {
        return m_strGrown.empty() ? std::string_view(m_pBuffer.get(), m_nSize) : m_strGrown;
    }

private:
    std::unique_ptr<char[]> m_pBuffer;
    size_t m_nSize = 0;
    std::string m_strGrown;
};

} // namespace

MineralIndex::MineralIndex() = default;

bool MineralIndex::Reload(IndexLoadProgress* progress) {
    Clear();
    if (progress != nullptr) {
        progress->SetPosition(0);
    }
    WholeFile file;
    if (!file.Read(kFileName)) {
        return false;
    }
    Load(file.Bytes(), progress);
    return true;
}

void MineralIndex::LoadFromBytes(std::string_view bytes, IndexLoadProgress* progress) {
    Clear();
    if (progress != nullptr) {
        progress->SetPosition(0);
    }
    Load(bytes, progress);
}

void MineralIndex::Load(std::string_view bytes, IndexLoadProgress* progress) {
    const size_t count = bytes.size() / IndexRecord::kSize;
    m_lstEntries.reserve(count);
    unsigned char highestKey = ' ';
    int position = 0;
    IndexEntry* previous = nullptr;
    for (size_t i = 0; i < count; ++i) {
        // Fields are copied from the buffer once, straight into the entry.
        const char* record = bytes.data() + i * IndexRecord::kSize;
        const std::string_view name = IndexRecord::NameIn(record);
        IndexEntry& entry = m_lstEntries.emplace_back();
        entry.m_strName.assign(name);
        entry.m_nOffset = IndexRecord::OffsetIn(record);
        entry.m_bAccepted = IndexRecord::AcceptedIn(record);
        entry.m_bSynonym = IndexRecord::SynonymIn(record);
        entry.m_strRef.assign(IndexRecord::RefIn(record));
        entry.m_strFolded.reserve(name.size());
        AppendFoldedAccents(entry.m_strFolded, name);
        entry.m_pPrev = previous;
        if (previous != nullptr) {
            previous->m_pNext = &entry;
        } else {
            m_pHead = &entry;
        }
        previous = &entry;
        ++m_nCount;

        // Keys only ever rise: a key above 'z' leaves every later letter without a slot.
        const unsigned char key = LetterKey(name);
        if (key > highestKey) {
            highestKey = key;
            if (key >= 'a' && key <= 'z') {
                m_apLetterStart[key - 'a'] = &entry;
                if (progress != nullptr) {
                    position += 4;
                    progress->SetPosition(position);
                }
            }
        }
    }
}

void MineralIndex::Clear() {
    m_pHead = nullptr;
    m_apLetterStart.fill(nullptr);
    m_nCount = 0;
    m_lstEntries.clear();
    m_lstEntries.shrink_to_fit();
}

const IndexEntry* MineralIndex::Find(const char* name) const {
    if (name == nullptr) {
        return nullptr;
    }
    return Find(std::string_view(name));
}

const IndexEntry* MineralIndex::Find(std::string_view name) const {
    const size_t first = name.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return nullptr;
    }
    name.remove_prefix(first);
    const unsigned char key = LetterKey(name);
    if (key < 'a' || key > 'z') {
        return nullptr;
    }
    // Folding at most doubles the length; don't fold what cannot fit.
    if (name.size() > 2 * kMaxFoldedQuery) {
        return nullptr;
    }
    const std::string folded = FoldAccents(name);
    if (folded.size() > kMaxFoldedQuery) {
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
        // Case folding maps byte to byte, so texts of different lengths are never equal.
        if (candidate.m_strFolded.size() == folded.size() &&
            AnsiEqualNoCase(candidate.m_strFolded, folded)) {
            return &candidate;
        }
    }
    return nullptr;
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
    auto key = static_cast<unsigned char>(FoldAccentChar(name.front()));
    if (key >= 'A' && key <= 'Z') {
        key = static_cast<unsigned char>(key - 'A' + 'a');
    }
    return key;
}
