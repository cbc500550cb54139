#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class MineralIndex;
class IndexEntry;

// The index's names prepared for type-ahead and "did you mean": each name folded as Find
// folds it (accents, then case), in index order.
class NameSuggestions final {
public:
    // Names within this many edits of the typed text are offered after a miss.
    static constexpr size_t kMaxClosest = 8;

    void Build(const MineralIndex& index);

    // Up to nLimit entries whose folded name starts with the folded text, in index order,
    // then those that contain it elsewhere. An empty text matches nothing.
    std::vector<const IndexEntry*> Matching(std::string_view typed, size_t nLimit) const;

    // Up to nLimit entries closest to the text by edit distance on folded names, best first
    // (index order among equals), within a distance that still reads as a slip of the keys.
    std::vector<const IndexEntry*> Closest(std::string_view typed, size_t nLimit) const;

    // The text folded as names are: accents, then case (Windows-1252).
    static std::string Fold(std::string_view text);

private:
    std::vector<std::string> m_lstFolded;
    std::vector<const IndexEntry*> m_lstEntries;
};
