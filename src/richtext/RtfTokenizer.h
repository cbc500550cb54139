#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

enum class RtfTokenKind : uint8_t {
    GroupStart,
    GroupEnd,
    ControlWord,   // m_strText is the word, m_nParam its parameter when m_bHasParam
    ControlSymbol, // m_strText is the one character after the backslash
    Text,          // literal bytes; line ends are never part of it
    HexByte,       // \'xx; m_nParam is the byte
    Binary,        // the data of \binN; m_strText is the bytes
    End,
};

struct RtfToken {
    RtfTokenKind m_eKind = RtfTokenKind::End;
    std::string_view m_strText;
    int32_t m_nParam = 0;
    bool m_bHasParam = false;
};

// Splits RTF into tokens. A control word takes one delimiting space; a backslash before a
// line end is \par; bare line ends are dropped; \binN is followed by a Binary token of at
// most N bytes. Escaped braces and backslashes come back as one-byte Text tokens.
class RtfTokenizer final {
public:
    explicit RtfTokenizer(std::string_view rtf) : m_strRtf(rtf) {}

    RtfToken Next();
    std::size_t Position() const { return m_nPos; }

private:
    RtfToken ReadControl();

    std::string_view m_strRtf;
    std::size_t m_nPos = 0;
    int64_t m_nPendingBinary = -1;
};
