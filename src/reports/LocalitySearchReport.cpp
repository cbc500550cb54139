#include "reports/LocalitySearchReport.h"

#include <functional>
#include <vector>

#include "database/IndexEntry.h"
#include "database/LocalityName.h"
#include "database/MineralIndex.h"
#include "platform/AnsiCase.h"
#include "reports/LocalitySearch.h"
#include "reports/ReportMessages.h"
#include "reports/RtfFragments.h"

namespace {

// Name -> index entry, looked up in the index once per name in one report. Open addressing
// over one array: a hundred thousand look-ups of a few thousand names should not walk a node
// list each.
class MineralLookup final {
public:
    explicit MineralLookup(const MineralIndex& index) : m_index(index), m_lstSlots(1024) {}

    const IndexEntry* Find(std::string_view name) {
        const size_t hash = std::hash<std::string_view>()(name);
        for (size_t i = hash & (m_lstSlots.size() - 1);; i = (i + 1) & (m_lstSlots.size() - 1)) {
            Slot& slot = m_lstSlots[i];
            if (slot.m_pName == nullptr) {
                const IndexEntry* entry = m_index.Find(name);
                slot = Slot{name.data(), name.size(), hash, entry};
                if (++m_nUsed * 2 > m_lstSlots.size()) {
                    Grow();
                }
                return entry;
            }
            if (slot.m_nHash == hash && std::string_view(slot.m_pName, slot.m_nSize) == name) {
                return slot.m_pEntry;
            }
        }
    }

private:
    struct Slot {
        const char* m_pName = nullptr; // null: free
        size_t m_nSize = 0;
        size_t m_nHash = 0;
        const IndexEntry* m_pEntry = nullptr;
    };

    void Grow() {
        std::vector<Slot> old(m_lstSlots.size() * 2);
        old.swap(m_lstSlots);
        const size_t mask = m_lstSlots.size() - 1;
        for (const Slot& slot : old) {
            if (slot.m_pName != nullptr) {
                size_t i = slot.m_nHash & mask;
                while (m_lstSlots[i].m_pName != nullptr) {
                    i = (i + 1) & mask;
                }
                m_lstSlots[i] = slot;
            }
        }
    }

    const MineralIndex& m_index;
    std::vector<Slot> m_lstSlots; // a power of two, at most half used
    size_t m_nUsed = 0;
};

} // namespace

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
    MineralLookup entries(index);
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
        const IndexEntry* entry = entries.Find(mineral);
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
