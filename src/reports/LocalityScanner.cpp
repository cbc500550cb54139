#include "reports/LocalityScanner.h"

#include <cstring>

#include "database/AccentFolding.h"
#include "database/DataLineReader.h"
#include "database/LocalityName.h"
#include "database/Wildcard.h"
#include "platform/AnsiCase.h"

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

} // namespace

LocalityScanner::LocalityScanner(std::string_view text)
    : m_strPattern(CollapseStars(MakePattern(FoldAccents(text)))), m_prefilter(FoldAccents(text)) {
    for (int c = 0; c < 256; ++c) {
        m_aLower[c] = static_cast<char>(AnsiToLower(static_cast<unsigned char>(c)));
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
    m_strLowered.resize(folded.size());
    char* const out = m_strLowered.data();
    for (size_t i = 0; i < folded.size(); ++i) {
        out[i] = m_aLower[static_cast<unsigned char>(folded[i])];
    }
    return memmem(out, folded.size(), m_strLowerText.data(), m_strLowerText.size()) != nullptr;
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
            const void* hit =
                memmem(m_strMapped.data() + pos, block.size() - pos, needle.data(), needle.size());
            candidate = hit == nullptr ? std::string_view::npos
                                       : static_cast<const char*>(hit) - m_strMapped.data();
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
        ScanLine(block.substr(lineStart, lineEnd - lineStart));
        pos = lineEnd + 1;
        if (strayReturn != std::string_view::npos && strayReturn < pos) {
            strayReturn = FindStrayReturn(block, pos);
        }
    }
}

void LocalityScanner::ScanLine(std::string_view raw) {
    // Most candidate lines need no copy: only a carriage return or the "@" rule changes them.
    const std::string_view line = NormalizeDataLine(raw, m_strLine);
    LocalityLineParts parts;
    if (!SplitLocalityLine(line, parts)) {
        return;
    }
    const std::string_view locality = parts.m_strLocality;
    const std::string_view mineral = parts.m_strMineral;
    if (m_bSearchParts && !MayFoldAccents(locality)) {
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
    // after a comma without the character that follows the comma. A text with no comma and
    // no leading space is found in the reversed name exactly when it is found inside one
    // part, that is in the name where it does not begin right after a comma (the skipped
    // character) other than one in first place (no separator). Without bytes above 127
    // folding changes nothing.
    std::string_view name = locality;
    if (!name.empty() && name.back() == ' ') {
        name.remove_suffix(1);
    }
    const size_t size = name.size();
    const size_t need = m_strLowerText.size();
    if (size < need) {
        return false;
    }
    m_strLowered.resize(size);
    char* const lowered = m_strLowered.data();
    for (size_t i = 0; i < size; ++i) {
        lowered[i] = m_aLower[static_cast<unsigned char>(name[i])];
    }
    size_t from = 0;
    while (from + need <= size) {
        const void* hit = memmem(lowered + from, size - from, m_strLowerText.data(), need);
        if (hit == nullptr) {
            return false;
        }
        const size_t at = static_cast<size_t>(static_cast<const char*>(hit) - lowered);
        if (at < 2 || name[at - 1] != ',') {
            return true;
        }
        from = at + 1;
    }
    return false;
}
