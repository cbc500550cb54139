#include "reports/LocalitySearchReport.h"

#include <unordered_map>

#include "database/IndexEntry.h"
#include "database/MineralIndex.h"
#include "platform/AnsiCase.h"
#include "reports/LocalitySearch.h"
#include "reports/ReportMessages.h"
#include "reports/RtfFragments.h"

LocalitySearchReport::LocalitySearchReport() {
    AppendReportPrologue(m_strText, RtfFragments::kLocalitySearchTitle);
}

void LocalitySearchReport::AppendMatches(const std::vector<LocalityMatch>& sortedMatches,
                                         const MineralIndex& index) {
    std::string& report = m_strText;
    report += RtfFragments::kBodyStart;
    std::string_view group;
    bool bGroupHasMineral = false;
    std::unordered_map<std::string_view, const IndexEntry*> entries;
    for (const LocalityMatch& match : sortedMatches) {
        if (!AnsiEqualNoCase(match.m_strGroupName, group)) {
            report += RtfFragments::kGroupStart;
            report += match.m_strGroupName;
            report += RtfFragments::kGroupEnd;
            group = match.m_strGroupName;
            bGroupHasMineral = false;
        }
        // A mineral stands on many lines: look each name up once per report.
        const auto [known, bNew] = entries.try_emplace(match.m_strMineral, nullptr);
        if (bNew) {
            known->second = index.Find(std::string_view(match.m_strMineral));
        }
        const IndexEntry* entry = known->second;
        if (entry == nullptr) {
            continue;
        }
        report += bGroupHasMineral ? RtfFragments::kNextMineral : RtfFragments::kFirstMineral;
        bGroupHasMineral = true;
        if (match.m_bUncertain) {
            report += RtfFragments::kUncertain;
        }
        if (entry->m_bAccepted) {
            report += match.m_strMineral;
        } else {
            report += RtfFragments::kOtherNameStart;
            report += match.m_strMineral;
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
    std::vector<LocalityMatch> matches = SearchLocalities(text, messages);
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
