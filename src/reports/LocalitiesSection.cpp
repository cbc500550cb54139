#include "reports/LocalitiesSection.h"

#include <cstdint>
#include <new>
#include <numeric>

#include "database/LocalityName.h"
#include "database/MineralEntry.h"
#include "platform/AnsiNoCaseSort.h"
#include "reports/RtfFragments.h"

std::vector<const EntryLocality*> SortLocalities(const std::vector<EntryLocality>& localities) {
    // The reversed names one after another in one buffer, not one string each.
    size_t bytes = 0;
    for (const EntryLocality& locality : localities) {
        bytes += locality.m_strName.size();
    }
    std::string keys;
    keys.reserve(bytes + bytes / 8 + 16);
    std::vector<size_t> ends;
    ends.reserve(localities.size());
    for (const EntryLocality& locality : localities) {
        AppendReversedLocalityName(keys, locality.m_strName);
        ends.push_back(keys.size());
    }
    // Equal keys keep their file order, so reports with keys equal but for case come out the
    // same every time.
    std::vector<uint32_t> order(localities.size());
    std::iota(order.begin(), order.end(), uint32_t{0});
    SortByAnsiNoCase(order, [&keys, &ends](uint32_t i) {
        const size_t begin = i == 0 ? 0 : ends[i - 1];
        return std::string_view(keys).substr(begin, ends[i] - begin);
    });
    std::vector<const EntryLocality*> sorted;
    sorted.reserve(order.size());
    for (const uint32_t i : order) {
        sorted.push_back(&localities[i]);
    }
    return sorted;
}

void AppendLocalities(std::string& report, const std::vector<EntryLocality>& localities) {
    if (localities.empty()) {
        return;
    }
    std::vector<const EntryLocality*> sorted;
    try {
        sorted = SortLocalities(localities);
    } catch (const std::bad_alloc&) {
        return;
    }
    report += RtfFragments::kLocalitiesHeading;
    for (const EntryLocality* item : sorted) {
        const EntryLocality& locality = *item;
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
