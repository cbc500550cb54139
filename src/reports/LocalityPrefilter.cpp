#include "reports/LocalityPrefilter.h"

#include <numeric>
#include <vector>

#include "database/AccentFolding.h"
#include "platform/AnsiCase.h"

namespace {

struct ByteClasses {
    std::array<int, 256> m_aParent{};

    ByteClasses() { std::iota(m_aParent.begin(), m_aParent.end(), 0); }

    int Root(int c) {
        while (m_aParent[c] != c) {
            c = m_aParent[c] = m_aParent[m_aParent[c]];
        }
        return c;
    }
    void Join(int a, int b) {
        a = Root(a);
        b = Root(b);
        // The larger value stands for the class, so a needle reads in lower case.
        if (a < b) {
            m_aParent[a] = b;
        } else {
            m_aParent[b] = a;
        }
    }
};

// Classes of folded bytes: equal ignoring case (as the matcher compares), and the folded
// forms of a byte and of its capital (the "@" rule) never apart.
std::array<char, 256> MakeKeys() {
    ByteClasses classes;
    for (int c = 0; c < 256; ++c) {
        classes.Join(c, AnsiToLower(static_cast<unsigned char>(c)));
    }
    for (int c = 0; c < 256; ++c) {
        const auto upper = static_cast<char>(AnsiToUpper(static_cast<unsigned char>(c)));
        classes.Join(static_cast<unsigned char>(FoldAccentChar(static_cast<char>(c))),
                     static_cast<unsigned char>(FoldAccentChar(upper)));
    }
    std::array<char, 256> keys{};
    for (int c = 0; c < 256; ++c) {
        keys[c] = static_cast<char>(classes.Root(c));
    }
    return keys;
}

} // namespace

LocalityPrefilter::LocalityPrefilter(std::string_view foldedText) : m_aKey(MakeKeys()) {
    for (int c = 0; c < 256; ++c) {
        m_aMap[c] = m_aKey[static_cast<unsigned char>(FoldAccentChar(static_cast<char>(c)))];
    }
    auto key = [this](char c) { return m_aKey[static_cast<unsigned char>(c)]; };
    const char a = key('a');
    const char e = key('e');
    const char s = key('s');

    // Pieces between wildcards and commas, in the mapped alphabet.
    std::vector<std::string> pieces(1);
    for (const char c : foldedText) {
        if (c == '*' || c == '?' || c == ',') {
            pieces.emplace_back();
        } else {
            pieces.back() += key(c);
        }
    }
    auto consider = [this](std::string_view candidate) {
        if (candidate.size() > m_strNeedle.size()) {
            m_strNeedle = candidate;
        }
    };
    const char space = key(' ');
    for (std::string& piece : pieces) {
        std::string_view rest(piece);
        if (!rest.empty() && rest.front() == space) {
            rest.remove_prefix(1);
        }
        // Cut between the two letters of every possible ligature pair; then a run may begin
        // with the second letter of a pair and end with the first one, which a single raw
        // byte could stand for: drop those ends.
        size_t start = 0;
        for (size_t i = 0; i <= rest.size(); ++i) {
            const bool bCut =
                i == rest.size() || (i + 1 < rest.size() && ((rest[i] == a && rest[i + 1] == e) ||
                                                             (rest[i] == s && rest[i + 1] == s)));
            if (!bCut) {
                continue;
            }
            std::string_view run = rest.substr(start, i + 1 - start);
            if (i == rest.size()) {
                run = rest.substr(start);
            }
            if (!run.empty() && (run.front() == e || run.front() == s)) {
                run.remove_prefix(1);
            }
            if (!run.empty() && (run.back() == a || run.back() == s)) {
                run.remove_suffix(1);
            }
            consider(run);
            start = i + 1;
        }
    }
}

void LocalityPrefilter::Map(const char* raw, size_t size, char* out) const {
    for (size_t i = 0; i < size; ++i) {
        out[i] = m_aMap[static_cast<unsigned char>(raw[i])];
    }
}
