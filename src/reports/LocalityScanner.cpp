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
    : m_strPattern(CollapseStars(MakePattern(FoldAccents(text)))), m_prefilter(FoldAccents(text)) {}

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

    m_strReversed.clear();
    AppendReversedLocalityName(m_strReversed, locality);
    // Folding changes only bytes above 127, and most localities have none.
    std::string_view folded = m_strReversed;
    if (MayFoldAccents(folded)) {
        m_strFolded.clear();
        AppendFoldedAccents(m_strFolded, m_strReversed);
        folded = m_strFolded;
    }
    if (!MatchWildcard(folded, m_strPattern)) {
        return;
    }
    LocalityMatch match;
    match.m_strGroupName = m_strReversed;
    match.m_strSortKey.reserve(locality.size() + 1 + mineral.size());
    match.m_strSortKey += locality;
    match.m_strSortKey += '.';
    match.m_strSortKey += mineral;
    match.m_strMineral = mineral;
    match.m_bUncertain = parts.m_bUncertain;
    m_lstMatches.push_back(std::move(match));
}
