#pragma once

#include <cstdint>
#include <vector>

class SettingsStore;

// A window rectangle as the settings file stores it: four signed 32-bit values.
struct Rect32 {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    // 64-bit: a stored rectangle may span the whole 32-bit range.
    int64_t Width() const { return int64_t{right} - left; }
    int64_t Height() const { return int64_t{bottom} - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool operator==(const Rect32&) const = default;
};

// A 64-bit result held at the ends of the 32-bit range.
int32_t SaturateToInt32(int64_t n);

// The printed line: the paper width less the side margins, whatever values they hold.
int32_t PrintedLineTwips(int32_t nPaperWidth, const Rect32& rcMargins);

// 16 bytes, left, top, right, bottom, each little-endian.
std::vector<unsigned char> Rect32ToBytes(const Rect32& rc);
// Anything that is not exactly 16 bytes gives no rectangle.
bool Rect32FromBytes(const std::vector<unsigned char>& bytes, Rect32& rc);

// Defaults that depend on the shipped database and on the user's locale.
struct SettingsDefaults {
    int m_nNumberOfLocalities = 11342;
    int m_nNumberOfIMAEntries = 3518;
    int m_nNumberOfSynonyms = 2111;
    // The user's locale measures in inches (U.S. system): "Units" then defaults to 0.
    bool m_bUsMeasurement = false;
};

// The "Options" section: read once at start-up, written back in full at exit.
struct AppSettings {
    static constexpr const char* kSection = "Options";
    static constexpr int kMinFrameOverlap = 10;

    int m_nWordSel = 1;
    int m_nUnits = 1;
    int m_bMaximized = 0;
    Rect32 m_rcFrame;
    Rect32 m_rcPageMargin{1800, 1440, 1800, 1440};
    int m_nNumberOfLocalities = 11342;
    int m_nNumberOfIMAEntries = 3518;
    int m_nNumberOfSynonyms = 2111;
    int m_bShowVars = 1;
    int m_bShowSyns = 1;
    int m_nMinsPerList = 500;
    // The report view's zoom in percent, kept in the "Settings" section.
    int m_nZoom = 100;
    static constexpr const char* s_szZoomSection = "Settings";
    static constexpr int s_nMinZoom = 50;
    static constexpr int s_nMaxZoom = 300;

    // Missing values read as their defaults; a frame rectangle that overlaps the screen
    // (0, 0, nScreenWidth, nScreenHeight) by less than 10 pixels either way becomes empty.
    void Load(const SettingsStore& store, const SettingsDefaults& defaults, int nScreenWidth,
              int nScreenHeight);
    // Writes every value, in a fixed order, also those that never change during a run.
    void Save(SettingsStore& store) const;

    static int DefaultUnits(bool bUsMeasurement) { return bUsMeasurement ? 0 : 1; }
    static Rect32 DefaultPageMargin() { return Rect32{1800, 1440, 1800, 1440}; }
    // The frame rectangle kept only when it overlaps the screen enough to be reached.
    static Rect32 ClampFrameToScreen(const Rect32& rc, int nScreenWidth, int nScreenHeight);
};
