/*
 * Cuts RTF into tokens in a single forward pass over m_nPos. Next() handles braces, literal text
 * and line ends itself and passes a backslash to ReadControl(), which reads words, symbols and hex
 * escapes. A \bin word leaves its length in m_nPendingBinary, and the following Next() returns up
 * to that many raw bytes before looking for syntax again. Token texts are views that copy nothing,
 * so the input must outlive them.
 */
#include "richtext/RtfTokenizer.h"

#include <algorithm>

namespace {

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

constexpr std::size_t kMaxWordLength = 32;
// The largest int32_t, so that its negative fits as well: the lowest parameter is -2147483647.
constexpr int64_t kMaxParam = 0x7FFFFFFF;

} // namespace

RtfToken RtfTokenizer::Next() {
    RtfToken token;
    const std::size_t size = m_strRtf.size();
    // Braces and backslashes in binary data are not syntax, so this comes before the scan. A
    // length past the end is cut to what is left, and 0 gives an empty token.
    if (m_nPendingBinary >= 0) {
        const auto count =
            static_cast<std::size_t>(std::min<int64_t>(m_nPendingBinary, size - m_nPos));
        m_nPendingBinary = -1;
        token.m_eKind = RtfTokenKind::Binary;
        token.m_strText = m_strRtf.substr(m_nPos, count);
        m_nPos += count;
        return token;
    }
    while (m_nPos < size) {
        const char c = m_strRtf[m_nPos];
        switch (c) {
        case '{':
            ++m_nPos;
            token.m_eKind = RtfTokenKind::GroupStart;
            return token;
        case '}':
            ++m_nPos;
            token.m_eKind = RtfTokenKind::GroupEnd;
            return token;
        case '\\':
            return ReadControl();
        case '\r':
        case '\n':
            ++m_nPos;
            continue;
        default: {
            const std::size_t start = m_nPos;
            while (m_nPos < size) {
                const char d = m_strRtf[m_nPos];
                if (d == '{' || d == '}' || d == '\\' || d == '\r' || d == '\n') {
                    break;
                }
                ++m_nPos;
            }
            token.m_eKind = RtfTokenKind::Text;
            token.m_strText = m_strRtf.substr(start, m_nPos - start);
            return token;
        }
        }
    }
    token.m_eKind = RtfTokenKind::End;
    return token;
}

RtfToken RtfTokenizer::ReadControl() {
    RtfToken token;
    const std::size_t size = m_strRtf.size();
    ++m_nPos; // the backslash
    if (m_nPos >= size) {
        token.m_eKind = RtfTokenKind::End;
        return token;
    }
    const char c = m_strRtf[m_nPos];
    if (IsLetter(c)) {
        const std::size_t start = m_nPos;
        while (m_nPos < size && IsLetter(m_strRtf[m_nPos])) {
            ++m_nPos;
        }
        // Overlong words cannot be known ones; keep them whole so they are ignored whole.
        token.m_eKind = RtfTokenKind::ControlWord;
        token.m_strText = m_strRtf.substr(start, m_nPos - start);
        if (token.m_strText.size() > kMaxWordLength) {
            // One letter over the bound is kept, so the cut word cannot equal a word of 32 letters
            // or fewer.
            token.m_strText = token.m_strText.substr(0, kMaxWordLength + 1);
        }
        bool negative = false;
        // A hyphen belongs to the number only if a digit follows; in \b-x it stays as text.
        if (m_nPos + 1 < size && m_strRtf[m_nPos] == '-' && IsDigit(m_strRtf[m_nPos + 1])) {
            negative = true;
            ++m_nPos;
        }
        if (m_nPos < size && IsDigit(m_strRtf[m_nPos])) {
            int64_t value = 0;
            while (m_nPos < size && IsDigit(m_strRtf[m_nPos])) {
                // Clamping at each digit keeps the int64_t from overflowing however long the
                // number is.
                value = std::min(kMaxParam, value * 10 + (m_strRtf[m_nPos] - '0'));
                ++m_nPos;
            }
            token.m_bHasParam = true;
            token.m_nParam = static_cast<int32_t>(negative ? -value : value);
        }
        // Only one space is the delimiter; a second one is text.
        if (m_nPos < size && m_strRtf[m_nPos] == ' ') {
            ++m_nPos;
        }
        if (token.m_strText == "bin") {
            // Set even without a length, so a Binary token follows each \bin.
            m_nPendingBinary = token.m_bHasParam ? std::max<int32_t>(token.m_nParam, 0) : 0;
        }
        return token;
    }
    ++m_nPos;
    switch (c) {
    case '\'': {
        // Both digits must be there: \'e9 gives 14 * 16 + 9 = 233.
        if (m_nPos + 1 < size) {
            const int hi = HexValue(m_strRtf[m_nPos]);
            const int lo = HexValue(m_strRtf[m_nPos + 1]);
            if (hi >= 0 && lo >= 0) {
                m_nPos += 2;
                token.m_eKind = RtfTokenKind::HexByte;
                token.m_nParam = hi * 16 + lo;
                return token;
            }
        }
        // A broken escape stands for nothing; what follows it is read normally.
        token.m_eKind = RtfTokenKind::ControlSymbol;
        token.m_strText = m_strRtf.substr(m_nPos - 1, 1);
        return token;
    }
    case '\r':
    case '\n':
        // CR LF is one line end, so it makes one \par.
        if (c == '\r' && m_nPos < size && m_strRtf[m_nPos] == '\n') {
            ++m_nPos;
        }
        token.m_eKind = RtfTokenKind::ControlWord;
        token.m_strText = "par";
        return token;
    case '\\':
    case '{':
    case '}':
        // Returned as text so that an escaped brace does not open or close a group.
        token.m_eKind = RtfTokenKind::Text;
        token.m_strText = m_strRtf.substr(m_nPos - 1, 1);
        return token;
    default:
        token.m_eKind = RtfTokenKind::ControlSymbol;
        token.m_strText = m_strRtf.substr(m_nPos - 1, 1);
        return token;
    }
}
