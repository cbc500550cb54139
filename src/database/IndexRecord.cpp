#include "database/IndexRecord.h"

#include <cstring>

namespace {

int32_t ReadInt32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    const uint32_t u = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                       static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
    return static_cast<int32_t>(u);
}

void AppendInt32(std::string& out, int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((u >> shift) & 0xFF));
    }
}

std::string_view ReadField(const char* p, size_t width) {
    const void* nul = std::memchr(p, '\0', width);
    const size_t length =
        nul != nullptr ? static_cast<size_t>(static_cast<const char*>(nul) - p) : width;
    return {p, length};
}

void AppendField(std::string& out, std::string_view text, size_t width) {
    const size_t length = text.size() < width ? text.size() : width - 1;
    out.append(text.data(), length);
    out.append(width - length, '\0');
}

} // namespace

IndexRecord IndexRecord::FromBytes(const char* bytes) {
    IndexRecord r;
    r.m_strName = NameIn(bytes);
    r.m_nOffset = OffsetIn(bytes);
    r.m_bAccepted = ReadInt32(bytes + kAcceptedAt);
    r.m_bSynonym = ReadInt32(bytes + kSynonymAt);
    r.m_strRef = RefIn(bytes);
    return r;
}

std::string_view IndexRecord::NameIn(const char* bytes) {
    return ReadField(bytes, kNameField);
}

std::string_view IndexRecord::RefIn(const char* bytes) {
    return ReadField(bytes + kRefAt, kRefField);
}

int32_t IndexRecord::OffsetIn(const char* bytes) {
    return ReadInt32(bytes + kOffsetAt);
}

bool IndexRecord::AcceptedIn(const char* bytes) {
    return ReadInt32(bytes + kAcceptedAt) != 0;
}

bool IndexRecord::SynonymIn(const char* bytes) {
    return ReadInt32(bytes + kSynonymAt) != 0;
}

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
