#pragma once

#include <array>
#include <string>
#include <string_view>

// A quick test that rules out most lines of the locality index before the exact match.
//
// The exact match folds and reverses each locality, which costs too much to do for every
// line. Instead, the longest piece of the search text that must turn up unchanged inside the
// raw line is found once per search (the needle), and the raw bytes are mapped through one
// table into the needle's alphabet; only lines where the mapped bytes contain the needle get
// the exact match. The needle leaves out what reversal or folding can change:
// - commas and the space that may start a reversed part (reversal reorders parts and skips
//   the character after each comma, but every part stays a piece of the raw locality);
// - the ends of a pair that a ligature or ß folds into ("ae", "ss"), since that is one raw
//   byte mapping to one table entry;
// - case, and the one letter (y with diaeresis) whose folding differs from its capital's,
//   since a line beginning with "@" has its second character upper-cased.
// Carriage returns inside a line are not handled here: the caller sends such lines to the
// exact match.
class LocalityPrefilter final {
public:
    // `foldedText` is the search text after accent folding, without the added asterisks.
    explicit LocalityPrefilter(std::string_view foldedText);

    // Empty when no piece of the text is safe to look for: every line needs the exact match.
    const std::string& GetNeedle() const { return m_strNeedle; }

    // Maps `size` raw bytes into `out` (same length), in the needle's alphabet; a line feed
    // stays a line feed.
    void Map(const char* raw, size_t size, char* out) const;

    char MapByte(char raw) const { return m_aMap[static_cast<unsigned char>(raw)]; }

private:
    std::array<char, 256> m_aMap{}; // raw byte -> class of its folded form
    std::array<char, 256> m_aKey{}; // folded byte -> its class
    std::string m_strNeedle;
};
