/*
 * Carries a length in twips between a dialog control and a field, and checks it against limits
 * when saving. Text goes through MeasureUnitTable in both directions. Each failure shows its
 * message before it marks the control as failed and returns false.
 */
#include "platform/MeasurementExchange.h"

#include "platform/Measurement.h"

namespace {
constexpr size_t kMaxControlText = 63;

void ReplaceFirst(std::string& text, std::string_view what, const std::string& with) {
    const size_t at = text.find(what);
    if (at != std::string::npos) {
        text.replace(at, what.size(), with);
    }
}
} // namespace

std::string MeasurementRangeMessage(const MeasureUnitTable& units, int nMin, int nMax) {
    std::string text = kMeasurementRangeText;
    ReplaceFirst(text, "%1", units.FormatLength(nMin, 2));
    ReplaceFirst(text, "%2", units.FormatLength(nMax, 2));
    return text;
}

bool DDX_Measurement(MeasurementExchange& dx, const MeasureUnitTable& units, int nId, int& nTwips) {
    if (!dx.IsSaving()) {
        if (nTwips != kNoMeasurement) {
            dx.SetControlText(nId, units.FormatLength(nTwips, 2));
        }
        return true;
    }
    std::string text = dx.GetControlText(nId);
    if (text.size() > kMaxControlText) {
        text.resize(kMaxControlText);
    }
    // Only a text with no characters means an empty field; one made of blanks goes on to
    // ParseLength and fails there for want of a number.
    if (text.empty()) {
        nTwips = kNoMeasurement;
        return true;
    }
    int nParsed = 0;
    if (!units.ParseLength(text, nParsed)) {
        dx.ShowMessage(kInvalidMeasurementText, MeasurementExchange::Icon::Information);
        dx.FailOn(nId);
        return false;
    }
    // What is kept is what the user would see at 2 decimals.
    int nShown = nParsed;
    // In inches, "1.234" parses to 1777 twips, is shown as 1.23" and is therefore stored as 1771.
    units.ParseLength(units.FormatLength(nParsed, 2), nShown);
    nTwips = nShown;
    return true;
}

bool DDV_MeasurementRange(MeasurementExchange& dx, const MeasureUnitTable& units, int nId,
                          int nTwips, int nMin, int nMax) {
    // kNoMeasurement is the largest int, so without its own test an empty field would pass when
    // nMax is that large too.
    if (!dx.IsSaving() || (nTwips >= nMin && nTwips <= nMax && nTwips != kNoMeasurement)) {
        return true;
    }
    dx.ShowMessage(MeasurementRangeMessage(units, nMin, nMax),
                   MeasurementExchange::Icon::Exclamation);
    dx.FailOn(nId);
    return false;
}
