/*
 * Converts index records between their fixed-size bytes and a struct that owns its texts. Reading
 * goes through the in-place field readers; writing appends the fields one after the other.
 */
#include "database/IndexRecord.h"

#include <cstring>

namespace {

void AppendInt32(std::string& out, int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    // Lowest byte first, whatever the machine's own order: 300 is written as 2C 01 00 00.
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((u >> shift) & 0xFF));
    }
}

void AppendField(std::string& out, std::string_view text, size_t width) {
    // Leaves room for a NUL: in a field of 100, a text of 100 characters is cut to 99.
    const size_t length = text.size() < width ? text.size() : width - 1;
    out.append(text.data(), length);
    out.append(width - length, '\0');
}

} // namespace

IndexRecord IndexRecord::FromBytes(const char* bytes) {
    IndexRecord r;
    r.m_strName = NameIn(bytes);
    r.m_nOffset = OffsetIn(bytes);
    r.m_bAccepted = Int32In(bytes + kAcceptedAt);
    r.m_bSynonym = Int32In(bytes + kSynonymAt);
    r.m_strRef = RefIn(bytes);
    return r;
}

// The order and widths here must match the field offsets that the readers use.
void IndexRecord::AppendTo(std::string& out) const {
    AppendField(out, m_strName, kNameField);
    AppendInt32(out, m_nOffset);
    AppendInt32(out, m_bAccepted);
    AppendInt32(out, m_bSynonym);
    AppendField(out, m_strRef, kRefField);
}

std::string IndexRecord::ToBytes() const {
    std::string out;
    out.reserve(kSize);
    AppendTo(out);
    return out;
}
