/*
 * Converts between typed lengths and twips through a table of units, and between twips and
 * page-setup values through MulDiv. Parsing and formatting share the current unit: it is assumed
 * when a text names none, and formatting appends its abbreviation. Both use charconv, so the
 * decimal sign is a point whatever the locale.
 */
#include "platform/Measurement.h"

#include "platform/MulDiv.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace {
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}
} // namespace

// The order matters: kInches and kCentimeters are indexes into this table, and the first
// kDisplayUnitCount entries are the ones SetCurrentUnit accepts.
MeasureUnitTable::MeasureUnitTable()
    : m_units{{{1440, "\"", false},
               {568, "cm", true},
               {20, "pt", true},
               {240, "pi", true},
               {1440, "in", false},
               {1440, "inch", false},
               {1440, "inches", false}}} {}

void MeasureUnitTable::SetCurrentUnit(int nIndex) {
    m_nCurrent = nIndex >= 0 && nIndex < kDisplayUnitCount ? nIndex : kInches;
}

// Leaves nTwips untouched when it returns false. As an example, "2.5 CM" reads 2.5, matches "cm"
// and gives 2.5 * 568 = 1420.
bool MeasureUnitTable::ParseLength(std::string_view strText, int& nTwips) const {
    size_t pos = 0;
    while (pos < strText.size() && IsBlank(strText[pos])) {
        ++pos;
    }
    // The number is read the same in every locale, as it is written by FormatLength.
    if (pos + 1 < strText.size() && strText[pos] == '+' && strText[pos + 1] != '-') {
        // from_chars takes a minus but no plus, so a plus is skipped here. In "+-5" it stays and
        // makes the parse fail.
        ++pos;
    }
    float number = 0;
    const char* first = strText.data() + pos;
    const char* last = strText.data() + strText.size();
    const auto [end, error] = std::from_chars(first, last, number);
    // from_chars also accepts "inf" and "nan", which are no lengths.
    if (error != std::errc() || end == first || !std::isfinite(number)) {
        return false;
    }
    pos = static_cast<size_t>(end - strText.data());
    while (pos < strText.size() && IsBlank(strText[pos])) {
        ++pos;
    }
    const std::string_view rest = strText.substr(pos);
    int nUnit = m_nCurrent;
    if (!rest.empty()) {
        nUnit = -1;
        for (int i = 0; i < kUnitCount && nUnit < 0; ++i) {
            if (EqualsIgnoringCase(rest, m_units[static_cast<size_t>(i)].m_strAbbrev)) {
                nUnit = i;
            }
        }
        if (nUnit < 0) {
            return false;
        }
    }
    const double twips = static_cast<double>(number) * Unit(nUnit).m_nTPU;
    // Rounds half away from zero: 0.33 pt is 6.6 twips and gives 7, -0.33 pt gives -7.
    const double rounded = std::trunc(number >= 0 ? twips + 0.5 : twips - 0.5);
    // Tested before the cast, because converting a double outside the range of int is undefined.
    if (rounded > std::numeric_limits<int>::max() || rounded < std::numeric_limits<int>::min()) {
        return false;
    }
    nTwips = static_cast<int>(rounded);
    return true;
}

// Long division yields the digits that decide how many decimals to show; the text itself is then
// printed from the quotient. For 1800 twips in inches the digits are 1, 2, 5, so two decimals are
// shown.
std::string MeasureUnitTable::FormatLength(int nTwips, int nDecimals) const {
    const MeasureUnit& unit = Unit(m_nCurrent);
    const long long u = unit.m_nTPU;
    // Widened before taking the absolute value, since the lowest int has no positive counterpart
    // in 32 bits.
    long long r = std::llabs(static_cast<long long>(nTwips));
    std::vector<long long> digits(static_cast<size_t>(nDecimals) + 1);
    for (auto& digit : digits) {
        digit = r / u;
        r = (r - digit * u) * 10;
    }
    if (r >= u / 2) {
        size_t k = digits.size() - 1;
        ++digits[k];
        // Carries a 10 to the left: 0, 9, 10 becomes 1, 0, 0. The first entry holds the whole
        // units and may exceed 9.
        while (k > 0 && digits[k] == 10) {
            digits[k] = 0;
            ++digits[--k];
        }
    }
    int nShown = 0;
    for (int k = nDecimals; k > 0; --k) {
        if (digits[static_cast<size_t>(k)] != 0) {
            nShown = k;
            break;
        }
    }
    char buffer[64];
    const double value = static_cast<double>(nTwips) / static_cast<double>(u);
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, nShown);
    std::string text(buffer, result.ptr);
    if (unit.m_bSpaceAbbrev) {
        text += ' ';
    }
    text += unit.m_strAbbrev;
    return text;
}

int PageSetupScale(int nCurrentUnit) {
    return nCurrentUnit == MeasureUnitTable::kCentimeters ? 2540 : 1000;
}

int RoundToTen(int nValue) {
    // The remainder has the sign of nValue: -1245 leaves -5, so the value first becomes -1240 and
    // then -1250.
    const int nRemainder = nValue % 10;
    int nRounded = nValue - nRemainder;
    if (nRemainder >= 5) {
        nRounded += 10;
    } else if (nRemainder <= -5) {
        nRounded -= 10;
    }
    return nRounded;
}

// At scale 2540, 1800 twips give 3175 and then 3180.
int TwipsToPageSetup(int nTwips, int nScale) {
    return RoundToTen(MulDiv(nTwips, nScale, 1440));
}

// Rounding makes the way back inexact: 3180 at scale 2540 gives 1803 twips, not 1800. At scale
// 1000 the same margin shows as 1250 and returns as 1800.
int PageSetupToTwips(int nValue, int nScale) {
    return MulDiv(RoundToTen(nValue), 1440, nScale);
}
