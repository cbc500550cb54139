#pragma once

#include <array>
#include <string>
#include <string_view>

// One unit in which page margins are shown and typed.
struct MeasureUnit {
    int m_nTPU;              // twips per unit
    std::string m_strAbbrev; // what follows the number
    bool m_bSpaceAbbrev;     // a blank goes between number and abbreviation
};

// The seven units: the four the user can choose ("Units" 0 to 3: inches, centimetres,
// points, picas) and three more spellings of the inch that are only read. Lengths are twips.
class MeasureUnitTable final {
public:
    static constexpr int kUnitCount = 7;
    static constexpr int kDisplayUnitCount = 4;
    static constexpr int kInches = 0;
    static constexpr int kCentimeters = 1;

    MeasureUnitTable();

    const MeasureUnit& Unit(int nIndex) const { return m_units.at(static_cast<size_t>(nIndex)); }
    // A stored choice outside the four display units reads as inches.
    void SetCurrentUnit(int nIndex);
    int GetCurrentUnit() const { return m_nCurrent; }

    // A number, optional blanks, then nothing (the current unit) or exactly one of the
    // abbreviations, any letter case. False for anything else, for a text without a number,
    // and for a length beyond the 32-bit range.
    bool ParseLength(std::string_view strText, int& nTwips) const;
    // The length in the current unit with at most nDecimals decimals, trailing zero decimals
    // dropped, then the unit's abbreviation: 1800 twips give 1.25" and 1440 give 1".
    std::string FormatLength(int nTwips, int nDecimals) const;

private:
    std::array<MeasureUnit, kUnitCount> m_units;
    int m_nCurrent = kInches;
};

// The system page-setup dialog works in hundredths of millimetres when centimetres are the
// current unit (2540 per inch) and in thousandths of inches otherwise (1000 per inch).
int PageSetupScale(int nCurrentUnit);
// The nearest multiple of 10, halves away from zero: 3175 gives 3180, -1245 gives -1250.
int RoundToTen(int nValue);
// A margin in twips as the page-setup dialog shows it, rounded to a multiple of 10.
int TwipsToPageSetup(int nTwips, int nScale);
// What the page-setup dialog returned, rounded to a multiple of 10, back in twips.
int PageSetupToTwips(int nValue, int nScale);
