#include "reports/LocalityScanner.h"

#include <cstdint>
#include <cstring>

#include "database/AccentFolding.h"
#include "database/DataLineReader.h"
#include "database/LocalityName.h"
#include "database/Wildcard.h"
#include "platform/AnsiCase.h"
#include "platform/FindBytes.h"

namespace {

std::string MakePattern(std::string_view folded) {
    std::string pattern;
    pattern.reserve(folded.size() + 2);
    pattern += '*';
    pattern += folded;
    pattern += '*';
    return pattern;
}

// A carriage return inside a line (not the one of a CR LF ending) changes what the prefilter
// sees, so its line goes to the exact match.
size_t FindStrayReturn(std::string_view block, size_t from) {
    while (from < block.size()) {
        const void* found = std::memchr(block.data() + from, '\r', block.size() - from);
        if (found == nullptr) {
            return std::string_view::npos;
        }
        const size_t at = static_cast<const char*>(found) - block.data();
        if (at + 1 < block.size() && block[at + 1] != '\n') {
            return at;
        }
        from = at + 1;
    }
    return std::string_view::npos;
}

constexpr uint64_t kEachByte = 0x0101010101010101u;
constexpr uint64_t kHighBits = 0x8080808080808080u;

// 0x20 in each byte of `word` that is an ASCII capital (bytes above 127 give nonsense).
uint64_t LowerCaseMask(uint64_t word) {
    const uint64_t atLeastA = word + kEachByte * (0x80 - 'A');
    const uint64_t pastZ = word + kEachByte * (0x80 - 'Z' - 1);
    return ((atLeastA & ~pastZ) & kHighBits) >> 2;
}

// 0xFF in each byte of `word` that is zero, 0 in the others.
uint64_t ZeroBytes(uint64_t word) {
    const uint64_t nonZero = (((word & ~kHighBits) + ~kHighBits) | word) & kHighBits;
    return ((nonZero ^ kHighBits) >> 7) * 0xFF;
}

} // namespace

LocalityScanner::LocalityScanner(std::string_view text)
    : m_strPattern(CollapseStars(MakePattern(FoldAccents(text)))), m_prefilter(FoldAccents(text)) {
    for (int c = 0; c < 256; ++c) {
        m_aLower[c] = static_cast<char>(AnsiToLower(static_cast<unsigned char>(c)));
    }
    for (int c = 0; c < 256; ++c) {
        const std::string folded = FoldAccents(std::string(1, static_cast<char>(c)));
        FoldedByte& out = m_aFoldedLower[c];
        out.m_nSize = static_cast<unsigned char>(folded.size());
        for (size_t i = 0; i < folded.size() && i < 2; ++i) {
            out.m_aText[i] = m_aLower[static_cast<unsigned char>(folded[i])];
        }
    }
    const std::string_view inner =
        std::string_view(m_strPattern).substr(1, m_strPattern.size() - 2);
    if (m_strPattern.size() > 2 && inner.find_first_of("*?") == std::string_view::npos) {
        for (const char c : inner) {
            m_strLowerText += m_aLower[static_cast<unsigned char>(c)];
        }
        m_bSearchParts = inner.find(',') == std::string_view::npos && inner.front() != ' ';
    }
}

bool LocalityScanner::Matches(std::string_view folded) {
    if (m_strLowerText.empty()) {
        return MatchWildcard(folded, m_strPattern);
    }
    // "*text*" with a plain text: the text occurs anywhere, ignoring case.
    if (m_strLowered.size() < folded.size()) {
        m_strLowered.resize(folded.size());
    }
    char* const out = m_strLowered.data();
    for (size_t i = 0; i < folded.size(); ++i) {
        out[i] = m_aLower[static_cast<unsigned char>(folded[i])];
    }
    return FindBytes(out, out + folded.size(), m_strLowerText) != nullptr;
}

void LocalityScanner::ScanBlock(std::string_view block) {
    const std::string& needle = m_prefilter.GetNeedle();
    if (!needle.empty()) {
        m_strMapped.resize(block.size());
        m_prefilter.Map(block.data(), block.size(), m_strMapped.data());
    }
    const char* const data = block.data();
    size_t pos = 0;
    size_t strayReturn = FindStrayReturn(block, 0);
    while (pos < block.size()) {
        size_t candidate = pos;
        if (!needle.empty()) {
            const char* const mapped = m_strMapped.data();
            const char* hit = FindBytes(mapped + pos, mapped + block.size(), needle);
            candidate = hit == nullptr ? std::string_view::npos : static_cast<size_t>(hit - mapped);
            if (strayReturn < candidate) {
                candidate = strayReturn;
            }
        }
        if (candidate == std::string_view::npos) {
            break;
        }
        size_t lineStart = pos;
        if (candidate > pos) {
            const void* before = memrchr(data + pos, '\n', candidate - pos);
            if (before != nullptr) {
                lineStart = static_cast<const char*>(before) - data + 1;
            }
        }
        const void* end = std::memchr(data + candidate, '\n', block.size() - candidate);
        const size_t lineEnd = end == nullptr ? block.size() : static_cast<const char*>(end) - data;
        ScanLine(block.substr(lineStart, lineEnd - lineStart), strayReturn < lineEnd);
        pos = lineEnd + 1;
        if (strayReturn != std::string_view::npos && strayReturn < pos) {
            strayReturn = FindStrayReturn(block, pos);
        }
    }
}

void LocalityScanner::ScanLine(std::string_view raw, bool bStrayReturn) {
    // Most candidate lines need no copy: only a carriage return inside or the "@" rule
    // changes them, and the block scan already knows where the returns inside lines are.
    std::string_view line = raw;
    if (bStrayReturn || (raw.size() >= 2 && raw[0] == '@')) {
        line = NormalizeDataLine(raw, m_strLine);
    } else {
        while (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
    }
    LocalityLineParts parts;
    if (!SplitLocalityLine(line, parts)) {
        return;
    }
    const std::string_view locality = parts.m_strLocality;
    const std::string_view mineral = parts.m_strMineral;
    if (m_bSearchParts) {
        if (!ContainsTextInAPart(locality)) {
            return;
        }
    } else {
        m_strReversed.clear();
        AppendReversedLocalityName(m_strReversed, locality);
        // Folding changes only bytes above 127, and most localities have none.
        std::string_view folded = m_strReversed;
        if (MayFoldAccents(folded)) {
            m_strFolded.clear();
            AppendFoldedAccents(m_strFolded, m_strReversed);
            folded = m_strFolded;
        }
        if (!Matches(folded)) {
            return;
        }
    }
    m_lstMatches.Add(locality, mineral, parts.m_bUncertain);
}

bool LocalityScanner::ContainsTextInAPart(std::string_view locality) {
    // The reversed name is its parts joined by ", ": one final space dropped, and each part
    // after a comma without the character that follows the comma (a comma in first place is
    // no separator). A text with no comma and no leading space is found in it exactly when
    // it is found inside one part, so the name is searched as it stands, folded and
    // lower-cased, with each separating comma and the character after it made commas.
    std::string_view name = locality;
    if (!name.empty() && name.back() == ' ') {
        name.remove_suffix(1);
    }
    const size_t size = name.size();
    if (m_strLowered.size() < 2 * size) {
        m_strLowered.resize(2 * size); // a scratch buffer: it only grows
    }
    char* const out = m_strLowered.data();
    const auto* const in = reinterpret_cast<const unsigned char*>(name.data());
    // ASCII lower case, eight bytes at a time; the first two bytes cannot follow a
    // separating comma.
    unsigned char any = 0;
    size_t i = 0;
    for (; i < size && i < 2; ++i) {
        any |= in[i];
        out[i] = m_aLower[in[i]];
    }
    uint64_t anyWord = 0;
    const bool bOneByte = m_strLowerText.size() == 1;
    const char only = m_strLowerText[0];
    for (; i + 8 <= size; i += 8) {
        uint64_t word = 0;
        uint64_t before = 0; // the byte before each of them
        std::memcpy(&word, in + i, 8);
        std::memcpy(&before, in + i - 1, 8);
        anyWord |= word;
        word |= LowerCaseMask(word);
        const uint64_t commas = ZeroBytes(before ^ kEachByte * ',');
        word = (word & ~commas) | (kEachByte * ',' & commas);
        std::memcpy(out + i, &word, 8);
        // A text of one letter is mostly found in the first words: stop at a plain one.
        if (bOneByte && ZeroBytes(word ^ kEachByte * static_cast<unsigned char>(only)) != 0) {
            for (size_t k = i; k < i + 8; ++k) {
                if (out[k] == only && in[k] < 0x80 && m_aLower[in[k]] == only && in[k - 1] != ',') {
                    return true;
                }
            }
        }
    }
    for (; i < size; ++i) {
        const unsigned char c = in[i];
        any |= c;
        out[i] = in[i - 1] == ',' ? ',' : m_aLower[c];
    }
    if ((anyWord & kHighBits) != 0) {
        any |= 0x80;
    }
    const char* const hit = FindBytes(out, out + size, m_strLowerText);
    if (any < 0x80) {
        return hit != nullptr; // folding changes nothing
    }
    // A place of plain ASCII bytes matches as it stands; the bytes beside one above 127 may
    // have been lower-cased wrongly, so the place is checked byte by byte.
    if (hit != nullptr) {
        const size_t at = static_cast<size_t>(hit - out);
        const size_t need = m_strLowerText.size();
        bool bPlain = at < 2 || in[at - 1] != ',';
        for (size_t k = 0; k < need && bPlain; ++k) {
            bPlain = in[at + k] < 0x80 && m_aLower[in[at + k]] == m_strLowerText[k];
        }
        if (bPlain) {
            return true;
        }
    }
    // Folded, the name may be longer; the lower case is redone byte by byte.
    char* o = out;
    bool bAfterComma = false;
    for (size_t k = 0; k < size; ++k) {
        const unsigned char c = in[k];
        if ((c == ',' && k > 0) || bAfterComma) {
            *o++ = ',';
            bAfterComma = c == ',' && k > 0;
            continue;
        }
        const FoldedByte& folded = m_aFoldedLower[c];
        *o++ = folded.m_aText[0];
        if (folded.m_nSize == 2) {
            *o++ = folded.m_aText[1];
        }
    }
    return FindBytes(out, o, m_strLowerText) != nullptr;
}
