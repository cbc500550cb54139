/*
 * Loads and saves the program's settings through a SettingsStore, and holds the conversions they
 * need. Load passes a fallback for every value and limits the units, the frame rectangle and the
 * zoom; Save writes the members as they stand, under the same sections and keys, so a key renamed
 * in one must be renamed in the other. Rectangles travel as 16 bytes.
 */
#include "AppSettings.h"

#include "SettingsStore.h"

#include <algorithm>
#include <limits>

namespace {
// Writes the low byte first whatever the machine's byte order: 9360 (0x2490) becomes 90 24 00 00.
void PutInt32(std::vector<unsigned char>& out, int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<unsigned char>((u >> shift) & 0xFFu));
    }
}

int32_t GetInt32(const unsigned char* p) {
    // Each byte is widened to unsigned before shifting, since a top byte of 0x80 or more shifted
    // by 24 would not fit a signed int.
    const uint32_t u = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                       (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    return static_cast<int32_t>(u);
}

// A value that is absent or not exactly 16 bytes long gives the whole fallback, never a partly
// read rectangle.
Rect32 ReadRect(const SettingsStore& store, const char* key, const Rect32& fallback) {
    Rect32 rc;
    const auto bytes = store.ReadBinary(AppSettings::kSection, key);
    if (bytes && Rect32FromBytes(*bytes, rc)) {
        return rc;
    }
    return fallback;
}
} // namespace

int32_t SaturateToInt32(int64_t n) {
    return static_cast<int32_t>(std::clamp<int64_t>(n, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// The subtraction runs in 64 bits, so extreme margins saturate instead of overflowing: a width of
// 12240 with margins of 1440 gives 9360. Margins wider than the paper give a negative result.
int32_t PrintedLineTwips(int32_t nPaperWidth, const Rect32& rcMargins) {
    return SaturateToInt32(int64_t{nPaperWidth} - rcMargins.left - rcMargins.right);
}

std::vector<unsigned char> Rect32ToBytes(const Rect32& rc) {
    std::vector<unsigned char> out;
    out.reserve(16);
    PutInt32(out, rc.left);
    PutInt32(out, rc.top);
    PutInt32(out, rc.right);
    PutInt32(out, rc.bottom);
    return out;
}

bool Rect32FromBytes(const std::vector<unsigned char>& bytes, Rect32& rc) {
    if (bytes.size() != 16) {
        return false;
    }
    rc.left = GetInt32(bytes.data());
    rc.top = GetInt32(bytes.data() + 4);
    rc.right = GetInt32(bytes.data() + 8);
    rc.bottom = GetInt32(bytes.data() + 12);
    return true;
}

Rect32 AppSettings::ClampFrameToScreen(const Rect32& rc, int nScreenWidth, int nScreenHeight) {
    // 64-bit so that extreme stored values cannot overflow the overlap test.
    const int64_t left = std::max<int64_t>(rc.left, 0);
    const int64_t top = std::max<int64_t>(rc.top, 0);
    const int64_t right = std::min<int64_t>(rc.right, nScreenWidth);
    const int64_t bottom = std::min<int64_t>(rc.bottom, nScreenHeight);
    // Only the part on the screen is measured; a frame that passes is returned unclipped, so it
    // may still reach past the screen edge.
    if (right - left < kMinFrameOverlap || bottom - top < kMinFrameOverlap) {
        return Rect32{};
    }
    return rc;
}

void AppSettings::Load(const SettingsStore& store, const SettingsDefaults& defaults,
                       int nScreenWidth, int nScreenHeight) {
    const char* s = kSection;
    m_nWordSel = store.GetInt(s, "WordSel", 1);
    m_nNumberOfLocalities = store.GetInt(s, "NumberOfLocalities", defaults.m_nNumberOfLocalities);
    m_nNumberOfIMAEntries = store.GetInt(s, "NumberOfIMAEntries", defaults.m_nNumberOfIMAEntries);
    m_nNumberOfSynonyms = store.GetInt(s, "NumberOfSynonyms", defaults.m_nNumberOfSynonyms);
    m_bShowVars = store.GetInt(s, "ShowVars", 1);
    m_bShowSyns = store.GetInt(s, "ShowSyns", 1);
    m_nMinsPerList = store.GetInt(s, "MinsPerList", 500);

    // An index outside the units table would be read past its end by page setup.
    const int nDefaultUnits = DefaultUnits(defaults.m_bUsMeasurement);
    m_nUnits = store.GetInt(s, "Units", nDefaultUnits);
    if (m_nUnits < 0 || m_nUnits > 3) {
        m_nUnits = nDefaultUnits;
    }
    m_bMaximized = store.GetInt(s, "Maximized", 0);

    // The result depends on the screen size passed in, so a frame saved on a larger screen can be
    // dropped here.
    m_rcFrame =
        ClampFrameToScreen(ReadRect(store, "FrameRect", Rect32{}), nScreenWidth, nScreenHeight);
    m_rcPageMargin = ReadRect(store, "PageMargin", DefaultPageMargin());
    // A stored zoom outside the range moves to the nearest limit, unlike Units, which goes back to
    // its default.
    m_nZoom = std::clamp(store.GetInt(s_szZoomSection, "Zoom", 100), s_nMinZoom, s_nMaxZoom);
}

void AppSettings::Save(SettingsStore& store) const {
    const char* s = kSection;
    store.WriteInt(s, "WordSel", m_nWordSel);
    store.WriteInt(s, "Units", m_nUnits);
    store.WriteInt(s, "Maximized", m_bMaximized);
    store.WriteBinary(s, "FrameRect", Rect32ToBytes(m_rcFrame));
    store.WriteBinary(s, "PageMargin", Rect32ToBytes(m_rcPageMargin));
    store.WriteInt(s, "NumberOfLocalities", m_nNumberOfLocalities);
    store.WriteInt(s, "NumberOfIMAEntries", m_nNumberOfIMAEntries);
    store.WriteInt(s, "NumberOfSynonyms", m_nNumberOfSynonyms);
    store.WriteInt(s, "ShowVars", m_bShowVars);
    store.WriteInt(s, "ShowSyns", m_bShowSyns);
    store.WriteInt(s, "MinsPerList", m_nMinsPerList);
    store.WriteInt(s_szZoomSection, "Zoom", m_nZoom);
}
