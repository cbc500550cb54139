#include "reports/PackedReport.h"

#include <zlib.h>

#include <memory>
#include <stdexcept>

namespace {

// The fastest level: it packs a long locality report in a few milliseconds per megabyte,
// while the stronger ones take three times as long to save a fifth more.
constexpr int kLevel = 1;

} // namespace

PackedReport::PackedReport(std::string_view text) : m_nSize(text.size()) {
    if (text.empty()) {
        return;
    }
    // Packed aside and then copied at its own size: the bound is the whole text again, and a
    // string of that size would be written through before the packing starts.
    uLongf nPacked = compressBound(static_cast<uLong>(text.size()));
    const auto buffer = std::make_unique_for_overwrite<Bytef[]>(nPacked);
    const int result =
        compress2(buffer.get(), &nPacked, reinterpret_cast<const Bytef*>(text.data()),
                  static_cast<uLong>(text.size()), kLevel);
    if (result != Z_OK) {
        throw std::runtime_error("report text could not be packed");
    }
    m_strPacked.assign(reinterpret_cast<const char*>(buffer.get()), nPacked);
}

std::string PackedReport::Unpack() const {
    std::string text(m_nSize, '\0');
    if (m_nSize == 0) {
        return text;
    }
    uLongf nSize = static_cast<uLongf>(m_nSize);
    const int result = uncompress(reinterpret_cast<Bytef*>(text.data()), &nSize,
                                  reinterpret_cast<const Bytef*>(m_strPacked.data()),
                                  static_cast<uLong>(m_strPacked.size()));
    if (result != Z_OK || nSize != m_nSize) {
        throw std::runtime_error("packed report text is damaged");
    }
    return text;
}
