#pragma once

#include <array>
#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "database/DatabaseFolder.h"
#include "database/IndexEntry.h"
#include "platform/FileBytes.h"

class IndexLoadProgress;

// The main index: every entry of "winorv32.idx" in file order, each linked to its neighbours,
// with one start slot per initial letter a..z that shortens lookups. Read-only once loaded.
class MineralIndex final {
public:
    static constexpr const char* kFileName = DatabaseFolder::kIndex;

    MineralIndex();
    MineralIndex(const MineralIndex&) = delete;
    MineralIndex& operator=(const MineralIndex&) = delete;

    // Clears, then loads "winorv32.idx" from the current folder. False when the file cannot
    // be opened (the index stays empty); true otherwise, also for an empty file. `progress`
    // may be null; it gets 0 before anything else, then +4 per new letter slot.
    bool Reload(IndexLoadProgress* progress);

    // Clears, then loads the records held in `bytes` exactly as Reload loads the file's
    // contents (a trailing partial record is ignored). Reports progress the same way.
    void LoadFromBytes(std::string_view bytes, IndexLoadProgress* progress);

    // Clears, then loads the records read from `in` to its end as Reload loads the file, which
    // it calls with the file's size as `expected`: the bytes are read and decoded piece by
    // piece up to there, and whatever follows (a file that grew) after.
    void LoadFromStream(std::istream& in, size_t expected, IndexLoadProgress* progress);

    void Clear();

    // The entry whose folded name equals the folded query, ignoring case, or null. Leading
    // spaces of the query are skipped; a query whose first character does not fold to a
    // letter a..z finds nothing, nor does one whose folded form exceeds 767 characters.
    const IndexEntry* Find(const char* name) const;
    const IndexEntry* Find(std::string_view name) const;

    const IndexEntry* GetFirst() const { return m_pHead; }
    int GetCount() const { return m_nCount; }

    // The start slot for letter 'a'..'z' (null when that letter has none); for tests and tools.
    const IndexEntry* GetLetterStart(char letter) const;

    // Letter key of a name: its first character folded by FoldAccentChar, then lower-cased
    // (ASCII A-Z only), as an unsigned value 0..255. An empty name has key 0.
    static unsigned char LetterKey(std::string_view name);

    // Folded queries longer than this cannot match any entry.
    static constexpr size_t kMaxFoldedQuery = 767;

    // What Find compares: the query without its leading spaces, accents folded, and the letter
    // whose slot the walk starts from. False for a query that finds nothing whatever the index.
    static bool QueryKey(std::string_view name, std::string& folded, unsigned char& letter);
    // Whether an entry with this folded name is the one a query with this key finds.
    static bool KeyMatches(std::string_view entryFolded, std::string_view folded);

private:
    struct LoadState;
    // Room for `count` entries in all; keeps the entries made so far.
    void ReserveEntries(size_t count);
    // Makes an entry of every whole record held that has none yet, in file order.
    void DecodeRecords(LoadState& state);
    // Points the entries made so far at the records again after the bytes moved.
    void RepointEntries();
    // Links the last entry, sets the letter slots and folds the names that need it.
    void FinishLoad(const LoadState& state);

    FileBytes m_records;                      // the records as read; the entries' texts view them
    std::unique_ptr<IndexEntry[]> m_pEntries; // in file order; m_nCount of m_nRoom in use
    size_t m_nRoom = 0;
    std::string m_strFolded; // the folded keys of names that fold; reserved once per load
    const IndexEntry* m_pHead = nullptr;
    std::array<const IndexEntry*, 26> m_apLetterStart{};
    int m_nCount = 0;
};
