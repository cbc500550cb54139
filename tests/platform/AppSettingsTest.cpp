/*
 * Checks how AppSettings fills its members from a settings store and writes them back. Each test
 * builds its own MemorySettingsStore, so the tests share no state, and loads through LoadFrom,
 * which passes Load the store, the defaults and one fixed screen size. Missing, malformed or
 * out-of-range entries have to end as defaults, while good ones come back unchanged. Rectangles
 * travel as raw bytes through Rect32ToBytes and Rect32FromBytes, and their sizes are checked up to
 * the limits of 32 bits.
 */
#include "platform/AppSettings.h"
#include "platform/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {
// The frame cases are worked out from this size, and LoadFrom passes the same one to Load, so both
// must change together.
constexpr int kScreenW = 1280;
constexpr int kScreenH = 800;

// Loads into a fresh object, so a value seen afterwards comes from the store, the defaults or the
// constructor and not from an earlier load.
AppSettings LoadFrom(const MemorySettingsStore& store, SettingsDefaults defaults = {}) {
    AppSettings settings;
    settings.Load(store, defaults, kScreenW, kScreenH);
    return settings;
}
} // namespace

TEST(AppSettingsTest, FirstRunUsesDefaultsAndSaveWritesEveryValueInOrder) {
    MemorySettingsStore empty;
    SettingsDefaults defaults;
    defaults.m_nNumberOfLocalities = 7;
    defaults.m_nNumberOfIMAEntries = 8;
    defaults.m_nNumberOfSynonyms = 9;
    const AppSettings s = LoadFrom(empty, defaults);
    EXPECT_EQ(s.m_nWordSel, 1);
    EXPECT_EQ(s.m_nUnits, 1);
    EXPECT_EQ(s.m_bMaximized, 0);
    EXPECT_TRUE(s.m_rcFrame.IsEmpty());
    EXPECT_EQ(s.m_rcPageMargin, (Rect32{1800, 1440, 1800, 1440}));
    EXPECT_EQ(s.m_nNumberOfLocalities, 7);
    EXPECT_EQ(s.m_nNumberOfIMAEntries, 8);
    EXPECT_EQ(s.m_nNumberOfSynonyms, 9);
    EXPECT_EQ(s.m_bShowVars, 1);
    EXPECT_EQ(s.m_bShowSyns, 1);
    EXPECT_EQ(s.m_nMinsPerList, 500);

    MemorySettingsStore out;
    s.Save(out);
    // The whole sequence is compared, so a value added to Save, dropped from it or moved needs the
    // same change here.
    const std::vector<std::string> expected = {"Options/WordSel",
                                               "Options/Units",
                                               "Options/Maximized",
                                               "Options/FrameRect",
                                               "Options/PageMargin",
                                               "Options/NumberOfLocalities",
                                               "Options/NumberOfIMAEntries",
                                               "Options/NumberOfSynonyms",
                                               "Options/ShowVars",
                                               "Options/ShowSyns",
                                               "Options/MinsPerList",
                                               "Settings/Zoom"};
    EXPECT_EQ(out.WriteOrder(), expected);
    // No member is set for the zoom in this test, yet Save writes 100 under a section of its own.
    EXPECT_EQ(out.ReadInt("Settings", "Zoom"), 100);
    EXPECT_EQ(out.ReadInt("Options", "NumberOfIMAEntries"), 8);
    // An empty frame is still written in full: four edges of four bytes make 16.
    EXPECT_EQ(out.ReadBinary("Options", "FrameRect")->size(), 16u);
}

TEST(AppSettingsTest, UnitsDefaultFollowsMeasurementSystemAndRejectsOutOfRange) {
    struct Case {
        std::optional<int> stored;
        bool bUs;
        int expected;
    };
    // With nothing stored the default is 0 under US measurement and 1 otherwise. Stored 2 and 3
    // win over that default, while 4 and -1 lie just outside the accepted range and fall back to
    // it, giving 0 and 1.
    const Case cases[] = {{std::nullopt, true, 0},
                          {std::nullopt, false, 1},
                          {2, true, 2},
                          {3, false, 3},
                          {4, true, 0},
                          {-1, false, 1}};
    for (const Case& c : cases) {
        MemorySettingsStore store;
        if (c.stored) {
            store.WriteInt("Options", "Units", *c.stored);
        }
        SettingsDefaults defaults;
        defaults.m_bUsMeasurement = c.bUs;
        // In the failure text -99 means that no value was stored.
        EXPECT_EQ(LoadFrom(store, defaults).m_nUnits, c.expected)
            << "stored " << c.stored.value_or(-99) << " us " << c.bUs;
    }
}

TEST(AppSettingsTest, RectanglesAreSixteenLittleEndianBytes) {
    const Rect32 rc{-2, 0x01020304, 1800, -1440};
    const auto bytes = Rect32ToBytes(rc);
    // Each edge is written lowest byte first in two's complement: -2 is 0xFFFFFFFE and gives FE FF
    // FF FF, 1800 is 0x0708 and gives 08 07 00 00, -1440 is 0xFFFFFA60 and gives 60 FA FF FF.
    const std::vector<unsigned char> expected = {0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01,
                                                 0x08, 0x07, 0x00, 0x00, 0x60, 0xFA, 0xFF, 0xFF};
    EXPECT_EQ(bytes, expected);
    Rect32 back;
    ASSERT_TRUE(Rect32FromBytes(bytes, back));
    EXPECT_EQ(back, rc);

    // A stored margin of the wrong length counts as missing.
    MemorySettingsStore store;
    // One byte short of the 16 a rectangle needs.
    store.WriteBinary("Options", "PageMargin", std::vector<unsigned char>(15, 1));
    EXPECT_EQ(LoadFrom(store).m_rcPageMargin, AppSettings::DefaultPageMargin());
}

TEST(AppSettingsTest, FrameRectMustOverlapTheScreenByTenPixels) {
    struct Case {
        Rect32 stored;
        bool bKept;
    };
    // With a screen 1280 wide, a left edge of 1270 leaves 10 columns visible and is kept, while
    // 1271 leaves 9 and is dropped. A right edge of 9 and a top edge of 791 also leave 9 pixels,
    // so the limit holds across and down.
    const Case cases[] = {
        {{100, 100, 900, 700}, true},
        {{kScreenW - 10, 100, kScreenW + 600, 700}, true}, // exactly 10 pixels on screen
        {{kScreenW - 9, 100, kScreenW + 600, 700}, false}, // saved on a larger screen
        {{-800, 100, 9, 700}, false},
        {{100, kScreenH - 9, 900, kScreenH + 400}, false},
        {{-100, -100, 2000, 2000}, true},
        {{900, 700, 100, 100}, false}, // inverted
    };
    for (const Case& c : cases) {
        MemorySettingsStore store;
        store.WriteBinary("Options", "FrameRect", Rect32ToBytes(c.stored));
        const Rect32 rc = LoadFrom(store).m_rcFrame;
        if (c.bKept) {
            EXPECT_EQ(rc, c.stored);
        } else {
            // A refused frame comes back as all zeros and is not moved onto the screen.
            EXPECT_EQ(rc, Rect32{}) << c.stored.left << "," << c.stored.top;
        }
    }
}

TEST(AppSettingsTest, StoredValuesRoundTrip) {
    AppSettings s;
    s.m_nWordSel = 0;
    s.m_nUnits = 2;
    s.m_bMaximized = 1;
    // The frame has to lie on the screen LoadFrom passes, or Load would drop it and the comparison
    // below would fail.
    s.m_rcFrame = {10, 20, 810, 620};
    s.m_rcPageMargin = {720, 360, 720, 360};
    s.m_nNumberOfLocalities = 1;
    s.m_nNumberOfIMAEntries = 2;
    s.m_nNumberOfSynonyms = 3;
    s.m_bShowVars = 0;
    s.m_bShowSyns = 0;
    s.m_nMinsPerList = 50;
    MemorySettingsStore store;
    s.Save(store);
    const AppSettings r = LoadFrom(store);
    EXPECT_EQ(r.m_nWordSel, 0);
    EXPECT_EQ(r.m_nUnits, 2);
    EXPECT_EQ(r.m_bMaximized, 1);
    EXPECT_EQ(r.m_rcFrame, s.m_rcFrame);
    EXPECT_EQ(r.m_rcPageMargin, s.m_rcPageMargin);
    EXPECT_EQ(r.m_nNumberOfLocalities, 1);
    EXPECT_EQ(r.m_nNumberOfIMAEntries, 2);
    EXPECT_EQ(r.m_nNumberOfSynonyms, 3);
    EXPECT_EQ(r.m_bShowVars, 0);
    EXPECT_EQ(r.m_bShowSyns, 0);
    EXPECT_EQ(r.m_nMinsPerList, 50);
}

// Stored rectangles may hold any four 32-bit values: sizes and the printed line are measured
// in 64 bits, and what goes back to 32 bits is held at the ends of the range.
TEST(AppSettingsTest, ExtremeRectanglesAreMeasuredWithoutOverflow) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const Rect32 whole{kMin, kMin, kMax, kMax};
    // The span from the lowest to the highest 32-bit value is 4294967295, which needs the 64-bit
    // result.
    EXPECT_EQ(whole.Width(), int64_t{0xFFFFFFFF});
    EXPECT_EQ(whole.Height(), int64_t{0xFFFFFFFF});
    EXPECT_FALSE(whole.IsEmpty());
    const Rect32 inverted{kMax, kMax, kMin, kMin};
    // An inverted rectangle reports a negative width, not zero, and counts as empty.
    EXPECT_EQ(inverted.Width(), -int64_t{0xFFFFFFFF});
    EXPECT_TRUE(inverted.IsEmpty());

    struct Case {
        int32_t m_nPaper;
        Rect32 m_rcMargins;
        int32_t m_nLine;
    };
    // The line is the paper width less the left and right margins: 11906 - 1800 - 1800 = 8306,
    // with the 1440 at top and bottom left out. Two margins of kMin would add about 4.29 billion
    // twips, so the result stops at kMax; taking 2 from a paper width of kMin stays at kMin.
    const Case cases[] = {
        {11906, {1800, 1440, 1800, 1440}, 11906 - 3600},
        {11906, {kMin, 0, kMin, 0}, kMax},
        {11906, {kMax, 0, kMax, 0}, kMin},
        {kMin, {1, 0, 1, 0}, kMin},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PrintedLineTwips(c.m_nPaper, c.m_rcMargins), c.m_nLine)
            << c.m_rcMargins.left << "," << c.m_rcMargins.right;
    }

    MemorySettingsStore store;
    store.WriteBinary("Options", "FrameRect", Rect32ToBytes(whole));
    EXPECT_EQ(LoadFrom(store).m_rcFrame, whole) << "it covers the screen, so it stays";
}
