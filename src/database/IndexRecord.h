#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// One record of the main index file "winorv32.idx": 144 bytes, no header, little-endian.
//   0  100  name, NUL-terminated (at most 99 characters)
// 100    4  data offset of the entry's "@" line in its data file
// 104    4  accepted-species flag (non-zero = accepted)
// 108    4  synonym flag (non-zero = synonym)
// 112   32  reference, NUL-terminated (at most 31 characters): the data file, or for a
//           synonym the name it stands for
struct IndexRecord {
    static constexpr size_t kSize = 144;
    static constexpr size_t kNameField = 100;
    static constexpr size_t kRefField = 32;
    // Where each field starts.
    static constexpr size_t kOffsetAt = kNameField;
    static constexpr size_t kAcceptedAt = kOffsetAt + 4;
    static constexpr size_t kSynonymAt = kAcceptedAt + 4;
    static constexpr size_t kRefAt = kSynonymAt + 4;
    static constexpr size_t kMaxNameLength = kNameField - 1;
    static constexpr size_t kMaxRefLength = kRefField - 1;

    std::string m_strName;
    int32_t m_nOffset = 0;
    int32_t m_bAccepted = 0; // BOOL as stored: non-zero = true
    int32_t m_bSynonym = 0;
    std::string m_strRef;

    // Parses one record from `bytes`, which must hold at least kSize bytes. A text field
    // without a NUL ends at the end of its field.
    static IndexRecord FromBytes(const char* bytes);

    // The same fields read in place, for loaders that keep the records or copy straight into
    // their own storage. Inline: the index load runs them for every record.
    static std::string_view NameIn(const char* bytes) { return FieldIn(bytes, kNameField); }
    static std::string_view RefIn(const char* bytes) { return FieldIn(bytes + kRefAt, kRefField); }
    static int32_t OffsetIn(const char* bytes) { return Int32In(bytes + kOffsetAt); }
    static bool AcceptedIn(const char* bytes) { return Int32In(bytes + kAcceptedAt) != 0; }
    static bool SynonymIn(const char* bytes) { return Int32In(bytes + kSynonymAt) != 0; }

    // Appends the kSize bytes of this record to `out`. Text longer than its field allows is
    // cut to kMaxNameLength / kMaxRefLength so that every field keeps its NUL; writers that
    // must not lose text check the lengths first.
    void AppendTo(std::string& out) const;
    std::string ToBytes() const;

private:
    static int32_t Int32In(const char* p) {
        const auto* b = reinterpret_cast<const unsigned char*>(p);
        const uint32_t u = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                           static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
        return static_cast<int32_t>(u);
    }
    // A text field without a NUL ends at the end of its field.
    static std::string_view FieldIn(const char* p, size_t width) {
        const void* nul = std::memchr(p, '\0', width);
        return {p, nul != nullptr ? static_cast<size_t>(static_cast<const char*>(nul) - p) : width};
    }
};

static_assert(IndexRecord::kRefAt + IndexRecord::kRefField == IndexRecord::kSize);
