#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "database/LocalityLine.h"
#include "reports/LocalityMatches.h"
#include "reports/LocalityPrefilter.h"

// Collects the matching lines of the locality index, fed as blocks of whole lines. Each line
// is taken as ReadDataLine gives it (carriage returns dropped, the "@" rule) and split as
// ParseLocalityLine does; most lines are ruled out by the prefilter without being copied.
class LocalityScanner final {
public:
    // `text`: the search text as typed (not empty).
    explicit LocalityScanner(std::string_view text);
    LocalityScanner(const LocalityScanner&) = delete;
    LocalityScanner& operator=(const LocalityScanner&) = delete;

    // `block` holds whole lines, each ending with a line feed. Throws std::bad_alloc when a
    // match cannot be stored.
    void ScanBlock(std::string_view block);

    LocalityMatches& GetMatches() { return m_lstMatches; }
    // What each reversed, folded locality is matched against: "*text*", runs of "*" as one.
    const std::string& Pattern() const { return m_strPattern; }

private:
    // `bStrayReturn`: the line may hold a carriage return before its end.
    void ScanLine(std::string_view raw, bool bStrayReturn);
    bool Matches(std::string_view folded);
    bool ContainsTextInAPart(std::string_view locality);

    std::string m_strPattern;
    // A text without wildcards matches where its lower case is found in the lower-cased
    // locality: the pattern is then "*text*" and this is its lower case (empty otherwise).
    std::string m_strLowerText;
    // The text has no comma and does not begin with a space either, so it can be looked for
    // in the locality's parts without reversing it.
    bool m_bSearchParts = false;
    std::array<char, 256> m_aLower{};
    struct FoldedByte {
        unsigned char m_nSize = 1;
        char m_aText[2] = {};
    };
    std::array<FoldedByte, 256> m_aFoldedLower{}; // each byte folded (one or two), lower case
    LocalityPrefilter m_prefilter;
    std::string m_strMapped;
    std::string m_strLine;     // a line that had to be changed before it is split
    std::string m_strReversed; // the candidate's locality, parts reversed
    std::string m_strFolded;   // the same, accents folded: what the pattern is matched against
    std::string m_strLowered;  // the same, lower-cased, for a text without wildcards
    LocalityMatches m_lstMatches;
};
