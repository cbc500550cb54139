#pragma once

#include <string>
#include <string_view>

class MeasureUnitTable;

// A dialog's side of a data exchange for measurement fields: its controls by id, its message
// boxes, and the direction of the exchange.
class MeasurementExchange {
public:
    enum class Icon { Information, Exclamation };

    virtual ~MeasurementExchange() = default;
    // True when values go from the controls into the fields.
    virtual bool IsSaving() const = 0;
    virtual std::string GetControlText(int nId) const = 0;
    virtual void SetControlText(int nId, const std::string& strText) = 0;
    virtual void ShowMessage(std::string_view strText, Icon icon) = 0;
    // The exchange failed on this control: it gets the focus back and the dialog stays open.
    virtual void FailOn(int nId) = 0;
};

inline constexpr int kNoMeasurement = 2147483647; // an empty field
inline constexpr const char* kInvalidMeasurementText =
    "This is not a valid measurement."; // string 103
inline constexpr const char* kMeasurementRangeText =
    "The measurement must be between %1 and %2."; // string 119

// Saving: an empty control gives kNoMeasurement; a text that is no length shows the invalid
// message and fails; a length is stored as it reads back at 2 decimals of the current unit.
// Loading: a field with a value is shown at 2 decimals; an empty one leaves the control alone.
bool DDX_Measurement(MeasurementExchange& dx, const MeasureUnitTable& units, int nId, int& nTwips);
// Saving only: a value outside [nMin, nMax], an empty field among them, shows the range
// message with both limits at 2 decimals and fails on the control.
bool DDV_MeasurementRange(MeasurementExchange& dx, const MeasureUnitTable& units, int nId,
                          int nTwips, int nMin, int nMax);
// The range message for two limits.
std::string MeasurementRangeMessage(const MeasureUnitTable& units, int nMin, int nMax);
