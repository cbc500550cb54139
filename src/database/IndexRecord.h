#pragma once

#include <cstddef>
#include <cstdint>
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

    // The same fields read in place, for loaders that copy straight into their own storage.
    static std::string_view NameIn(const char* bytes);
    static std::string_view RefIn(const char* bytes);
    static int32_t OffsetIn(const char* bytes);
    static bool AcceptedIn(const char* bytes);
    static bool SynonymIn(const char* bytes);

    // Appends the kSize bytes of this record to `out`. Text longer than its field allows is
    // cut to kMaxNameLength / kMaxRefLength so that every field keeps its NUL; writers that
    // must not lose text check the lengths first.
    void AppendTo(std::string& out) const;
    std::string ToBytes() const;
};

static_assert(IndexRecord::kRefAt + IndexRecord::kRefField == IndexRecord::kSize);
