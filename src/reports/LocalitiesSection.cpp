#include "reports/LocalitiesSection.h"

#include <cstdint>
#include <new>
#include <numeric>

#include "database/LocalityName.h"
#include "database/MineralEntry.h"
#include "platform/AnsiNoCaseSort.h"
#include "reports/RtfFragments.h"

std::vector<LocalityItem> SortLocalityItems(const std::vector<EntryLocality>& localities) {
    std::vector<LocalityItem> items;
    items.reserve(localities.size());
    for (const EntryLocality& locality : localities) {
        items.push_back(LocalityItem{ReverseLocalityName(locality.m_strName), &locality});
    }
    // Equal keys keep their file order, so reports with keys equal but for case come out the
    // same every time.
    std::vector<uint32_t> order(items.size());
    std::iota(order.begin(), order.end(), uint32_t{0});
    SortByAnsiNoCase(order, [&items](uint32_t i) { return std::string_view(items[i].m_strKey); });
    std::vector<LocalityItem> sorted;
    sorted.reserve(items.size());
    for (const uint32_t i : order) {
        sorted.push_back(std::move(items[i]));
    }
    return sorted;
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
            for (const std::string_view comment : locality.m_lstComments) {
                report += RtfFragments::kCommentStart;
                report += comment;
                report += RtfFragments::kCommentEnd;
            }
            report += RtfFragments::kCommentsEnd;
        }
    }
}
