#include "reports/LocalitiesSection.h"

#include <algorithm>
#include <new>

#include "database/LocalityName.h"
#include "database/MineralEntry.h"
#include "platform/AnsiCase.h"
#include "reports/RtfFragments.h"

std::vector<LocalityItem> SortLocalityItems(const std::vector<EntryLocality>& localities) {
    std::vector<LocalityItem> items;
    items.reserve(localities.size());
    for (const EntryLocality& locality : localities) {
        items.push_back(LocalityItem{ReverseLocalityName(locality.m_strName), &locality});
    }
    // Stable, so reports with keys equal but for case come out the same every time; the
    // comparison is a strict weak order, so the sort is safe on any data.
    std::stable_sort(items.begin(), items.end(), [](const LocalityItem& a, const LocalityItem& b) {
        return AnsiLessNoCase(a.m_strKey, b.m_strKey);
    });
    return items;
}

void AppendLocalities(std::string& report, const std::vector<EntryLocality>& localities) {
    if (localities.empty()) {
        return;
    }
    std::vector<LocalityItem> items;
    try {
        items = SortLocalityItems(localities);
    } catch (const std::bad_alloc&) {
        return;
    }
    report += RtfFragments::kLocalitiesHeading;
    for (const LocalityItem& item : items) {
        const EntryLocality& locality = *item.m_pLocality;
        report += RtfFragments::kLocalityStart;
        report += locality.m_strName;
        if (!locality.m_lstComments.empty()) {
            report += RtfFragments::kCommentsStart;
            for (const std::string& comment : locality.m_lstComments) {
                report += RtfFragments::kCommentStart;
                report += comment;
                report += RtfFragments::kCommentEnd;
            }
            report += RtfFragments::kCommentsEnd;
        }
    }
}
