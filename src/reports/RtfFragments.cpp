/*
 * Appends a report's opening and closing pieces; the brace that kFontTable leaves open is closed
 * by kEpilogue.
 */
#include "reports/RtfFragments.h"

void AppendReportPrologue(std::string& report, std::string_view title) {
    report += RtfFragments::kFontTable;
    report += RtfFragments::kColourTable;
    report += RtfFragments::kTitleStart;
    report += title;
    report += RtfFragments::kTitleEnd;
}

void AppendReportEpilogue(std::string& report) {
    report += RtfFragments::kEpilogue;
}
