#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The keys of one sort in AnsiCompareNoCase order, each folded once to its base letters so
// that most comparisons are a plain byte comparison; only keys with equal base letters go
// back to the texts. The texts are borrowed and must outlive the keys.
class AnsiSortKeys final {
public:
    void Reserve(size_t count, size_t bytes);
    // Adds the next key; keys are numbered from 0 in the order added.
    void Add(std::string_view text);

    // AnsiLessNoCase of keys a and b.
    bool Less(size_t a, size_t b) const;

    // The numbers 0..count-1 in stable AnsiCompareNoCase order of their keys.
    std::vector<uint32_t> StableOrder() const;

private:
    struct Key {
        size_t m_nOffset;
        size_t m_nLength;
        std::string_view m_strText;
    };
    std::string m_strBase; // every key's base letters, one after the other
    std::vector<Key> m_lstKeys;
};
