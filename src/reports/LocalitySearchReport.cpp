#include "reports/LocalitySearchReport.h"

#include <unordered_map>

#include "database/IndexEntry.h"
#include "database/LocalityName.h"
#include "database/MineralIndex.h"
#include "platform/AnsiCase.h"
#include "reports/LocalitySearch.h"
#include "reports/ReportMessages.h"
#include "reports/RtfFragments.h"

LocalitySearchReport::LocalitySearchReport() {
    AppendReportPrologue(m_strText, RtfFragments::kLocalitySearchTitle);
}

void LocalitySearchReport::AppendMatches(const LocalityMatches& sortedMatches,
                                         const MineralIndex& index) {
    std::string& report = m_strText;
    report += RtfFragments::kBodyStart;
    // The group heading, and the reversed locality of the latest match that had to be
    // reversed: a match whose locality is the same bytes as the one before it is in its group.
    std::string group;
    std::string reversed;
    std::string_view lastLocality;
    bool bGroupHasMineral = false;
    std::unordered_map<std::string_view, const IndexEntry*> entries;
    for (size_t i = 0; i < sortedMatches.size(); ++i) {
        const std::string_view locality = sortedMatches.Locality(i);
        if (i == 0 || locality != lastLocality) {
            lastLocality = locality;
            reversed.clear();
            AppendReversedLocalityName(reversed, locality);
            if (!AnsiEqualNoCase(reversed, group)) {
                report += RtfFragments::kGroupStart;
                report += reversed;
                report += RtfFragments::kGroupEnd;
                group.swap(reversed);
                bGroupHasMineral = false;
            }
        }
        const std::string_view mineral = sortedMatches.Mineral(i);
        // A mineral stands on many lines: look each name up once per report.
        const auto [known, bNew] = entries.try_emplace(mineral, nullptr);
        if (bNew) {
            known->second = index.Find(mineral);
        }
        const IndexEntry* entry = known->second;
        if (entry == nullptr) {
            continue;
        }
        report += bGroupHasMineral ? RtfFragments::kNextMineral : RtfFragments::kFirstMineral;
        bGroupHasMineral = true;
        if (sortedMatches.IsUncertain(i)) {
            report += RtfFragments::kUncertain;
        }
        if (entry->m_bAccepted) {
            report += mineral;
        } else {
            report += RtfFragments::kOtherNameStart;
            report += mineral;
            report += RtfFragments::kOtherNameEnd;
        }
    }
}

std::string LocalitySearchReport::Finish() {
    AppendReportEpilogue(m_strText);
    return std::move(m_strText);
}

std::optional<std::string> BuildLocalitySearchReport(std::string_view text,
                                                     const MineralIndex& index,
                                                     ReportMessages& messages) {
    if (text.empty()) {
        return std::nullopt;
    }
    LocalityMatches matches = SearchLocalities(text, messages);
    if (matches.empty()) {
        ShowReportMessage(messages, kNoLocalitiesFound);
        return std::nullopt;
    }
    if (!SortLocalityMatches(matches, messages)) {
        return std::nullopt;
    }
    LocalitySearchReport report;
    report.AppendMatches(matches, index);
    return report.Finish();
}
