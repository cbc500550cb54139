/*
 * Checks the path of a length from typed text to twips, 1440 to the inch, and back to text or to
 * the page setup dialog. MeasureUnitTable parses and formats in its current unit, and MulDiv and
 * RoundToTen supply the rounding. DDX_Measurement and DDV_MeasurementRange move a value between a
 * dialog and a variable, with FakeExchange standing in for the dialog and recording what they do.
 * Most cases are tables of parameters, so a new case is usually one more row.
 */
#include "platform/Measurement.h"
#include "platform/MeasurementExchange.h"
#include "platform/MulDiv.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {
// The number is passed on unchecked; a format case below uses 7 and gets inches, the same as unit
// 0.
MeasureUnitTable UnitsIn(int nUnit) {
    MeasureUnitTable units;
    units.SetCurrentUnit(nUnit);
    return units;
}

struct ParseCase {
    // Unit for text that names none. In the cases 0 reads as inches, 1 as centimetres, 2 as points
    // and 3 as picas.
    int m_nUnit;
    const char* m_szText;
    bool m_bParses;
    int m_nTwips;
};

class ParseLengthTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseLengthTest, ReadsNumberAndUnit) {
    const ParseCase& c = GetParam();
    // A value no case expects, so a refused text that still wrote to the result would show.
    int nTwips = -12345;
    EXPECT_EQ(UnitsIn(c.m_nUnit).ParseLength(c.m_szText, nTwips), c.m_bParses) << c.m_szText;
    EXPECT_EQ(nTwips, c.m_bParses ? c.m_nTwips : -12345) << c.m_szText;
}

// A centimetre counts as 568 twips, so 2.54cm is 1442.72 and rounds to 1443, three more than an
// inch. -0.01 inch is -14.4 and becomes -14. Spaces are accepted before the number and before the
// unit but not after the unit, and 99999999in is refused because its twips do not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseLengthTest,
    testing::Values(ParseCase{0, "2.54cm", true, 1443}, ParseCase{0, "1in", true, 1440},
                    ParseCase{0, "1inch", true, 1440}, ParseCase{0, "1 inches", true, 1440},
                    ParseCase{0, "1\"", true, 1440}, ParseCase{0, "72pt", true, 1440},
                    ParseCase{0, "6 PI", true, 1440}, ParseCase{0, "1.25", true, 1800},
                    ParseCase{1, "1", true, 568}, ParseCase{2, "  -3", true, -60},
                    ParseCase{0, "-0.01", true, -14}, ParseCase{0, "+.5 IN", true, 720},
                    ParseCase{0, "1e1pt", true, 200}, ParseCase{0, "1 cm ", false, 0},
                    ParseCase{0, "1 mm", false, 0}, ParseCase{0, "", false, 0},
                    ParseCase{0, "cm", false, 0}, ParseCase{0, "inf", false, 0},
                    ParseCase{0, "+-1", false, 0}, ParseCase{0, "1 \" x", false, 0},
                    ParseCase{0, "99999999in", false, 0}));

struct FormatCase {
    int m_nUnit;
    int m_nTwips;
    const char* m_szText;
};

class FormatLengthTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatLengthTest, TwoDecimalsAtMostTrailingZerosDropped) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(UnitsIn(c.m_nUnit).FormatLength(c.m_nTwips, 2), c.m_szText) << c.m_nTwips;
}

// Zeros go when the value is exact, so 1440 twips give 1", but 1446 is 1.004 inches and keeps its
// rounded 1.00". In centimetres 1800 / 568 = 3.169 gives 3.17, not the 3.175 of an exact
// conversion.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatLengthTest,
    testing::Values(FormatCase{0, 1440, "1\""}, FormatCase{0, 1800, "1.25\""},
                    FormatCase{0, 1446, "1.00\""}, FormatCase{0, 1443, "1.00\""},
                    FormatCase{0, 1584, "1.1\""}, FormatCase{0, -31680, "-22\""},
                    FormatCase{0, 0, "0\""}, FormatCase{1, 1440, "2.54 cm"},
                    FormatCase{1, 720, "1.27 cm"}, FormatCase{1, 1800, "3.17 cm"},
                    FormatCase{2, 1440, "72 pt"}, FormatCase{3, 1800, "7.5 pi"},
                    FormatCase{7, 1440, "1\""}));

// A zero divisor and an overflowing result both give -1. That is also the proper result of -1 * 1
// / 2, so the return value alone does not tell them apart.
TEST(MulDivTest, RoundsHalfAwayFromZeroAndRefusesOverflow) {
    EXPECT_EQ(MulDiv(1800, 2540, 1440), 3175);
    EXPECT_EQ(MulDiv(3180, 1440, 2540), 1803);
    EXPECT_EQ(MulDiv(-1800, 2540, 1440), -3175);
    EXPECT_EQ(MulDiv(1, 1, 2), 1);
    EXPECT_EQ(MulDiv(-1, 1, 2), -1);
    EXPECT_EQ(MulDiv(7, 3, 0), -1);
    EXPECT_EQ(MulDiv(2147483647, 2, 1), -1);
}

// A dialog of edits by id that records its message boxes and the control it failed on.
class FakeExchange final : public MeasurementExchange {
public:
    // Sets the direction: true reads the controls into variables, false fills the controls from
    // them.
    bool m_bSaving = true;
    std::map<int, std::string> m_mapText;
    std::vector<std::pair<std::string, Icon>> m_lstMessages;
    // Zero means that no control has failed, so the tests use other ids.
    int m_nFailedOn = 0;

    bool IsSaving() const override { return m_bSaving; }
    // A control without text throws here, so a test that saves must fill it first.
    std::string GetControlText(int nId) const override { return m_mapText.at(nId); }
    void SetControlText(int nId, const std::string& strText) override { m_mapText[nId] = strText; }
    void ShowMessage(std::string_view strText, Icon icon) override {
        m_lstMessages.emplace_back(std::string(strText), icon);
    }
    void FailOn(int nId) override { m_nFailedOn = nId; }
};

struct ExchangeCase {
    const char* m_szText;
    bool m_bExchanged; // DDX then DDV, as a margins field does
    int m_nTwips;      // the field afterwards
    const char* m_szMessage;
};

class MeasurementExchangeTest : public testing::TestWithParam<ExchangeCase> {};

TEST_P(MeasurementExchangeTest, SavesWhatTheUserWouldSeeOrRefuses) {
    const ExchangeCase& c = GetParam();
    const MeasureUnitTable units = UnitsIn(MeasureUnitTable::kInches);
    FakeExchange dx;
    dx.m_mapText[1016] = c.m_szText;
    // Stays in place when DDX refuses the text, which shows that the variable was not touched.
    int nTwips = 777;
    // The range check runs only if the text was read, so unreadable text brings up one message and
    // not two.
    const bool bOk = DDX_Measurement(dx, units, 1016, nTwips) &&
                     DDV_MeasurementRange(dx, units, 1016, nTwips, -31680, 31680);
    EXPECT_EQ(bOk, c.m_bExchanged);
    EXPECT_EQ(nTwips, c.m_nTwips);
    if (c.m_szMessage == nullptr) {
        EXPECT_TRUE(dx.m_lstMessages.empty());
        EXPECT_EQ(dx.m_nFailedOn, 0);
        return;
    }
    ASSERT_EQ(dx.m_lstMessages.size(), 1U);
    EXPECT_EQ(dx.m_lstMessages[0].first, c.m_szMessage);
    // Compares the characters, as the two pointers need not be equal for the same text.
    EXPECT_EQ(dx.m_lstMessages[0].second, std::string(c.m_szMessage) == kInvalidMeasurementText
                                              ? MeasurementExchange::Icon::Information
                                              : MeasurementExchange::Icon::Exclamation);
    EXPECT_EQ(dx.m_nFailedOn, 1016);
}

// 2.54cm parses to 1443 twips, which inches show as 1.00", and the value saved is the 1440 of that
// display. 22 inches is 31680, so the upper bound itself passes. Empty text gets through DDX as
// kNoMeasurement and is refused by the range check; 23 is refused there too, after 33120 has
// reached the variable.
INSTANTIATE_TEST_SUITE_P(
    Cases, MeasurementExchangeTest,
    testing::Values(
        ExchangeCase{"2.54cm", true, 1440, nullptr}, ExchangeCase{"1.25", true, 1800, nullptr},
        ExchangeCase{"22in", true, 31680, nullptr},
        ExchangeCase{"1 mm", false, 777, kInvalidMeasurementText},
        ExchangeCase{"", false, kNoMeasurement, "The measurement must be between -22\" and 22\"."},
        ExchangeCase{"23", false, 33120, "The measurement must be between -22\" and 22\"."}));

TEST(MeasurementExchangeTest, LoadingShowsTwoDecimalsAndLeavesEmptyFieldsAlone) {
    const MeasureUnitTable units = UnitsIn(MeasureUnitTable::kCentimeters);
    FakeExchange dx;
    dx.m_bSaving = false;
    dx.m_mapText[1005] = "kept";
    int nValue = 1800;
    int nEmpty = kNoMeasurement;
    EXPECT_TRUE(DDX_Measurement(dx, units, 1006, nValue));
    EXPECT_TRUE(DDX_Measurement(dx, units, 1005, nEmpty));
    // On loading, the range check lets the empty value pass although it is given the bounds 0 to
    // 10.
    EXPECT_TRUE(DDV_MeasurementRange(dx, units, 1005, nEmpty, 0, 10));
    EXPECT_EQ(dx.m_mapText[1006], "3.17 cm");
    EXPECT_EQ(dx.m_mapText[1005], "kept");
    EXPECT_EQ(MeasurementRangeMessage(units, -31680, 31680),
              "The measurement must be between -55.77 cm and 55.77 cm.");
}
} // namespace

namespace {
struct PageSetupCase {
    int m_nUnit;
    int m_nTwips;
    int m_nShown; // in the system dialog
    int m_nBack;  // twips after OK without changes
};

class PageSetupScaleTest : public testing::TestWithParam<PageSetupCase> {};

TEST_P(PageSetupScaleTest, MarginsGoThroughTheDialogRoundedToTen) {
    const PageSetupCase& c = GetParam();
    const int nScale = PageSetupScale(c.m_nUnit);
    const int nShown = TwipsToPageSetup(c.m_nTwips, nScale);
    EXPECT_EQ(nShown, c.m_nShown);
    EXPECT_EQ(PageSetupToTwips(nShown, nScale), c.m_nBack);
}

// Unit 1 works at 2540 to the inch, the others here at 1000. 1800 twips become 3175, shown as
// 3180, and return as 1802.8, rounded to 1803, so a margin can shift without being edited. In
// points 1449 gives 1006, shown as 1010, and returns as 1454.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageSetupScaleTest,
    testing::Values(PageSetupCase{1, 1800, 3180, 1803}, PageSetupCase{1, 1440, 2540, 1440},
                    PageSetupCase{0, 1800, 1250, 1800}, PageSetupCase{0, 1440, 1000, 1440},
                    PageSetupCase{0, 1454, 1010, 1454}, PageSetupCase{2, 1449, 1010, 1454},
                    PageSetupCase{0, -1793, -1250, -1800}));

TEST(RoundToTenTest, HalvesGoAwayFromZero) {
    EXPECT_EQ(RoundToTen(3175), 3180);
    EXPECT_EQ(RoundToTen(3174), 3170);
    EXPECT_EQ(RoundToTen(-1245), -1250);
    EXPECT_EQ(RoundToTen(-1244), -1240);
    EXPECT_EQ(RoundToTen(0), 0);
}
} // namespace
