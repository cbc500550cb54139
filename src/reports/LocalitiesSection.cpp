#include "reports/LocalitiesSection.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <numeric>

#include "database/LocalityName.h"
#include "database/MineralEntry.h"
#include "platform/AnsiNoCaseSort.h"
#include "reports/RtfFragments.h"

namespace {

// Copies `text` to `p` and returns the end of the copy.
char* Put(char* p, std::string_view text) {
    std::memcpy(p, text.data(), text.size());
    return p + text.size();
}

} // namespace

std::vector<uint32_t> SortLocalityIndices(const std::vector<EntryLocality>& localities,
                                          std::string& scratch) {
    // The reversed names one after another past the end of `scratch`, not one string each.
    const size_t start = scratch.size();
    size_t bytes = 0;
    for (const EntryLocality& locality : localities) {
        bytes += locality.m_strName.size();
    }
    scratch.reserve(start + bytes + bytes / 8 + 16);
    std::vector<uint32_t> ends;
    ends.reserve(localities.size());
    for (const EntryLocality& locality : localities) {
        AppendReversedLocalityName(scratch, locality.m_strName);
        ends.push_back(static_cast<uint32_t>(scratch.size() - start));
    }
    const std::string_view keys = std::string_view(scratch).substr(start);
    // Equal keys keep their file order, so reports with keys equal but for case come out the
    // same every time.
    std::vector<uint32_t> order(localities.size());
    std::iota(order.begin(), order.end(), uint32_t{0});
    SortByAnsiNoCase(order, [keys, &ends](uint32_t i) {
        const size_t begin = i == 0 ? 0 : ends[i - 1];
        return keys.substr(begin, ends[i] - begin);
    });
    scratch.resize(start);
    return order;
}

size_t LocalitiesBytes(const std::vector<EntryLocality>& localities) {
    if (localities.empty()) {
        return 0;
    }
    size_t bytes = RtfFragments::kLocalitiesHeading.size();
    for (const EntryLocality& locality : localities) {
        bytes += RtfFragments::kLocalityStart.size() + locality.m_strName.size();
        if (!locality.m_lstComments.empty()) {
            bytes += RtfFragments::kCommentsStart.size() + RtfFragments::kCommentsEnd.size();
            for (const std::string_view comment : locality.m_lstComments) {
                bytes += RtfFragments::kCommentStart.size() + comment.size() +
                         RtfFragments::kCommentEnd.size();
            }
        }
    }
    return bytes;
}

void AppendLocalities(std::string& report, const std::vector<EntryLocality>& localities) {
    if (localities.empty()) {
        return;
    }
    // The keys go where the section will: those pages are then touched once, not twice.
    const size_t start = report.size();
    std::vector<uint32_t> order;
    try {
        order = SortLocalityIndices(localities, report);
    } catch (const std::bad_alloc&) {
        report.resize(start);
        return;
    }
    // Sized once and written through a pointer: a long section is thousands of small pieces.
    report.resize(start + LocalitiesBytes(localities));
    char* p = Put(report.data() + start, RtfFragments::kLocalitiesHeading);
    for (const uint32_t i : order) {
        const EntryLocality& locality = localities[i];
        p = Put(p, RtfFragments::kLocalityStart);
        p = Put(p, locality.m_strName);
        if (!locality.m_lstComments.empty()) {
            p = Put(p, RtfFragments::kCommentsStart);
            for (const std::string_view comment : locality.m_lstComments) {
                p = Put(p, RtfFragments::kCommentStart);
                p = Put(p, comment);
                p = Put(p, RtfFragments::kCommentEnd);
            }
            p = Put(p, RtfFragments::kCommentsEnd);
        }
    }
}
