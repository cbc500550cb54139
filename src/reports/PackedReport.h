#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A finished report's RTF held deflated: the report history keeps every report of the session
// for Back, Forward and Show Last Report, and the text compresses to a fifth. Unpack gives the
// bytes back exactly.
class PackedReport final {
public:
    PackedReport() = default;
    explicit PackedReport(std::string_view text);

    bool Empty() const { return m_nSize == 0; }
    std::size_t Size() const { return m_nSize; }
    std::size_t PackedSize() const { return m_strPacked.size(); }
    std::string Unpack() const;

private:
    std::string m_strPacked;
    std::size_t m_nSize = 0;
};
