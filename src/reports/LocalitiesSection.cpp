#include "reports/LocalitiesSection.h"

#include <cstdint>
#include <new>

#include "database/LocalityName.h"
#include "database/MineralEntry.h"
#include "platform/AnsiSortKeys.h"
#include "reports/RtfFragments.h"

std::vector<LocalityItem> SortLocalityItems(const std::vector<EntryLocality>& localities) {
    std::vector<std::string> reversed;
    reversed.reserve(localities.size());
    size_t bytes = 0;
    for (const EntryLocality& locality : localities) {
        reversed.push_back(ReverseLocalityName(locality.m_strName));
        bytes += reversed.back().size();
    }
    AnsiSortKeys keys;
    keys.Reserve(reversed.size(), bytes);
    for (const std::string& key : reversed) {
        keys.Add(key);
    }
    // Stable, so reports with keys equal but for case come out the same every time.
    std::vector<LocalityItem> items;
    items.reserve(localities.size());
    for (const uint32_t i : keys.StableOrder()) {
        items.push_back(LocalityItem{std::move(reversed[i]), &localities[i]});
    }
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
