/*
 * Cuts an index line into views first and copies them into owned strings second, so a rejected
 * line allocates nothing and the views must not outlive the line's bytes.
 */
#include "database/LocalityLine.h"

bool SplitLocalityLine(std::string_view line, LocalityLineParts& out) {
    // The lead character is never looked at, not even as the separator.
    if (line.size() < 2) {
        return false;
    }
    // Starting at 1 lets a leading backslash pass: "\Mine\Gold" splits at 5 into "Mine" and
    // "Gold".
    const size_t backslash = line.find('\\', 1);
    if (backslash == std::string_view::npos) {
        return false;
    }
    const std::string_view raw = line.substr(1, backslash - 1);
    out.m_strRaw = raw;
    out.m_bUncertain = !raw.empty() && raw.front() == '?';
    // A raw part of just "?" leaves an empty locality.
    out.m_strLocality = out.m_bUncertain ? raw.substr(1) : raw;
    out.m_strMineral = line.substr(backslash + 1);
    return true;
}

bool ParseLocalityLine(std::string_view line, LocalityLine& out) {
    LocalityLineParts parts;
    if (!SplitLocalityLine(line, parts)) {
        return false;
    }
    AssignLocalityLine(parts, out);
    return true;
}

void AssignLocalityLine(const LocalityLineParts& parts, LocalityLine& out) {
    out.m_bUncertain = parts.m_bUncertain;
    out.m_strLocality = parts.m_strLocality;
    out.m_strRaw = parts.m_strRaw;
    out.m_strMineral = parts.m_strMineral;
}
