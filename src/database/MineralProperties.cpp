/*
 * Converts a species' figures and crystal system between text and the values the property table
 * holds, and gives each term kind its key. ParsePropertyRange takes off the calculated mark,
 * splits the text at a dash and hands each side to ParseFigure; FormatPropertyRange goes back
 * through AppendFigure. Figures are whole thousandths in 16 bits, so neither direction rounds. The
 * name tables are indexed by enum value and must keep the order of their enums.
 */
#include "database/MineralProperties.h"

#include <array>
#include <charconv>

#include "platform/AnsiCase.h"

namespace {

constexpr std::array<std::string_view, kCrystalSystemCount> s_aSystemNames = {
    "Unknown",      "Cubic",      "Tetragonal", "Hexagonal", "Trigonal",
    "Orthorhombic", "Monoclinic", "Triclinic",  "Amorphous",
};

constexpr std::array<std::string_view, kTermKindCount> s_aTermKeys = {"Colour", "Streak", "Lustre",
                                                                      "Diaphaneity"};

// A decimal figure with at most three places, in thousandths.
bool ParseFigure(std::string_view text, uint16_t& value) {
    text = TrimBlanks(text);
    const size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    std::string_view fraction =
        dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    // At least one digit must follow a dot: ".5" is read as 0.5, but "", "." and "3." are refused.
    if ((whole.empty() && fraction.empty()) || fraction.size() > 3 ||
        (dot != std::string_view::npos && fraction.empty())) {
        return false;
    }
    unsigned units = 0;
    if (!whole.empty()) {
        const auto [end, ec] = std::from_chars(whole.data(), whole.data() + whole.size(), units);
        // from_chars must use up the whole part, which refuses "3x" and signs. The limit of 65
        // keeps the multiplication below from overflowing.
        if (ec != std::errc() || end != whole.data() + whole.size() || units > 65) {
            return false;
        }
    }
    unsigned thousandths = 0;
    if (!fraction.empty()) {
        const auto [end, ec] =
            std::from_chars(fraction.data(), fraction.data() + fraction.size(), thousandths);
        if (ec != std::errc() || end != fraction.data() + fraction.size()) {
            return false;
        }
        // Scales by the number of digits written: "5" becomes 500, "05" becomes 50.
        for (size_t n = fraction.size(); n < 3; ++n) {
            thousandths *= 10;
        }
    }
    const unsigned total = units * kPropertyScale + thousandths;
    // 65.535 gives 65535, the last value that fits; 65.536 is refused instead of wrapping to 0.
    if (total > 65535) {
        return false;
    }
    value = static_cast<uint16_t>(total);
    return true;
}

void AppendFigure(std::string& out, uint16_t value) {
    out += std::to_string(value / kPropertyScale);
    unsigned fraction = value % kPropertyScale;
    if (fraction == 0) {
        return;
    }
    // Adding 1000 and dropping the first digit keeps leading zeros: 3050 leaves 50, then "1050",
    // "050" and, without the end zero, "3.05". The loop stops because a fraction other than 0 has
    // a digit other than '0'.
    std::string digits = std::to_string(fraction + kPropertyScale).substr(1);
    while (digits.back() == '0') {
        digits.pop_back();
    }
    out += '.';
    out += digits;
}

} // namespace

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

bool ParseCrystalSystem(std::string_view word, CrystalSystem& system) {
    for (size_t i = 1; i < s_aSystemNames.size(); ++i) {
        if (AnsiCompareNoCase(word, s_aSystemNames[i]) == 0) {
            system = static_cast<CrystalSystem>(i);
            return true;
        }
    }
    return false;
}

std::string_view CrystalSystemName(CrystalSystem system) {
    const auto i = static_cast<size_t>(system);
    return i < s_aSystemNames.size() ? s_aSystemNames[i] : s_aSystemNames[0];
}

std::string_view TermKindKey(TermKind kind) {
    // The remainder keeps the index inside the table for a value outside the enum.
    return s_aTermKeys[static_cast<size_t>(kind) % s_aTermKeys.size()];
}

bool ParsePropertyRange(std::string_view text, PropertyRange& range, bool& calculated) {
    text = TrimBlanks(text);
    // Written before the figures are read, so it can be true even when the call returns false;
    // `range` changes only on success.
    calculated = false;
    constexpr std::string_view kCalculated = "(calc.)";
    if (text.ends_with(kCalculated)) {
        calculated = true;
        text = TrimBlanks(text.substr(0, text.size() - kCalculated.size()));
    }
    size_t dash = std::string_view::npos;
    size_t dashLength = 0;
    // The first kind of mark found splits the text. A further dash lands in a figure, which
    // ParseFigure refuses: "3-4-5" fails on "4-5".
    for (const std::string_view mark :
         {std::string_view("\xE2\x80\x93"), std::string_view("\x96"), std::string_view("-")}) {
        dash = text.find(mark);
        if (dash != std::string_view::npos) {
            dashLength = mark.size();
            break;
        }
    }
    PropertyRange parsed;
    if (dash == std::string_view::npos) {
        if (!ParseFigure(text, parsed.m_nMin)) {
            return false;
        }
        parsed.m_nMax = parsed.m_nMin;
    } else if (!ParseFigure(text.substr(0, dash), parsed.m_nMin) ||
               !ParseFigure(text.substr(dash + dashLength), parsed.m_nMax) ||
               parsed.m_nMax < parsed.m_nMin) {
        return false;
    }
    parsed.m_bKnown = true;
    range = parsed;
    return true;
}

std::string FormatPropertyRange(const PropertyRange& range) {
    std::string out;
    if (!range.m_bKnown) {
        return out;
    }
    AppendFigure(out, range.m_nMin);
    if (range.m_nMax != range.m_nMin) {
        // A plain hyphen, one of the marks ParsePropertyRange reads: 3000 to 3500 gives "3-3.5".
        out += '-';
        AppendFigure(out, range.m_nMax);
    }
    return out;
}
