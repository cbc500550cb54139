/*
 * Matches text against patterns of "?" and "*" in one forward pass, and shortens patterns
 * beforehand. The matcher keeps one position in the text and one in the pattern, and neither ever
 * moves back, so a literal run once placed is final.
 */
#include "database/Wildcard.h"

#include "platform/AnsiCase.h"

namespace {

// The caller makes sure that at + run.size() is within the text; nothing is checked here.
bool RunEqualsAt(std::string_view text, size_t at, std::string_view run) {
    for (size_t i = 0; i < run.size(); ++i) {
        if (!AnsiEqualNoCase(text[at + i], run[i])) {
            return false;
        }
    }
    return true;
}

// First position at or after `from` where `run` occurs in `text`, ignoring case.
size_t FindRun(std::string_view text, size_t from, std::string_view run) {
    if (text.size() < run.size()) {
        return std::string_view::npos;
    }
    for (size_t at = from; at + run.size() <= text.size(); ++at) {
        if (RunEqualsAt(text, at, run)) {
            return at;
        }
    }
    return std::string_view::npos;
}

} // namespace

bool MatchWildcard(std::string_view text, std::string_view pattern) {
    size_t t = 0;
    size_t p = 0;
    for (;;) {
        if (p == pattern.size()) {
            return t == text.size();
        }
        const char pc = pattern[p];
        if (pc == '?') {
            if (t == text.size()) {
                return false;
            }
            ++t;
            ++p;
            continue;
        }
        if (pc != '*') {
            if (t == text.size() || !AnsiEqualNoCase(text[t], pc)) {
                return false;
            }
            ++t;
            ++p;
            continue;
        }

        ++p;
        if (p == pattern.size()) {
            return true;
        }
        // Each "?" straight after a star takes one character before the run is looked for, so "*?"
        // fails on an empty text.
        while (p < pattern.size() && pattern[p] == '?') {
            if (t == text.size()) {
                return false;
            }
            ++t;
            ++p;
        }
        size_t runEnd = p;
        while (runEnd < pattern.size() && pattern[runEnd] != '?' && pattern[runEnd] != '*') {
            ++runEnd;
        }
        const std::string_view run = pattern.substr(p, runEnd - p);
        // The length is compared with what is left, so the final run cannot reuse matched
        // characters: "ab*b" fails on "ab", where nothing remains.
        if (runEnd == pattern.size()) {
            // A run that ends the pattern must end the text (an empty one always does).
            const size_t remaining = text.size() - t;
            return remaining >= run.size() && RunEqualsAt(text, text.size() - run.size(), run);
        }
        if (run.empty()) {
            continue; // another "*" follows
        }
        // Only the first occurrence is tried: no backtracking.
        const size_t at = FindRun(text, t, run);
        if (at == std::string_view::npos) {
            return false;
        }
        t = at + run.size();
        p = runEnd;
    }
}

std::string CollapseStars(std::string_view pattern) {
    std::string out;
    out.reserve(pattern.size());
    for (const char c : pattern) {
        // A star is dropped only when the last character kept is a star: "a**b*" becomes "a*b*".
        if (c != '*' || out.empty() || out.back() != '*') {
            out += c;
        }
    }
    return out;
}
