/*
 * Turns a formula into rich text in one pass, with two flags as its state.
 */
#include "reports/FormulaFragments.h"

#include "reports/RtfFragments.h"

void AppendFormulaFragments(std::string& report, std::string_view formula) {
    bool bNormal = true;
    bool bForced = false;
    for (const char c : formula) {
        if (c == '^') {
            report += RtfFragments::kFormulaSubscript;
            bNormal = false;
            bForced = true;
        } else if (!bNormal && (bForced || (c >= '0' && c <= '9') || c == '-')) {
            // For "H^2O" the forced 2 is lowered, then O, no digit, returns to normal.
            report += c;
            bForced = false;
        } else {
            report += RtfFragments::kFormulaNormal;
            report += c;
            bNormal = true;
        }
    }
}
