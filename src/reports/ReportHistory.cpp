/*
 * Moves finished reports between a current slot, a previous slot and the session's trail. A newly
 * built report enters through one of the Record methods, which read the outgoing entry, fill the
 * slots and then add to the trail. Going back or forward runs the other way: the trail moves its
 * position first, and ShowFromTrail loads the slots from the item without visiting it, so the
 * reports ahead survive.
 */
#include "reports/ReportHistory.h"

#include <utility>

#include "database/IndexEntry.h"
#include "database/MineralIndex.h"

std::string ReportHistory::UnpackText(const SharedText& text) {
    return text ? text->Unpack() : std::string();
}

void ReportHistory::SetCurrentEntry(const IndexEntry* entry) {
    m_pCurrentEntry = entry;
    if (entry != nullptr) {
        m_strCurrentEntry = entry->GetName();
    } else {
        m_strCurrentEntry.clear();
    }
}

// A name lookup is not stored back, so it is repeated on each call until SetCurrentEntry supplies
// a pointer.
const IndexEntry* ReportHistory::GetCurrentEntry(const MineralIndex& index) const {
    if (m_pCurrentEntry != nullptr) {
        return m_pCurrentEntry;
    }
    return index.Find(std::string_view(m_strCurrentEntry));
}

void ReportHistory::ResetEntryPointers() {
    m_pCurrentEntry = nullptr;
    m_pPrevEntry = nullptr;
}

void ReportHistory::RecordMineralReport(const IndexEntry& entry, std::string_view report,
                                        const MineralIndex& index) {
    const IndexEntry* current = GetCurrentEntry(index);
    // Compared by address, so `entry` must belong to `index`. With A then B shown, rebuilding B
    // leaves A as the previous report.
    if (current != &entry) {
        m_pPrevReport = std::move(m_pCurReport);
        m_strPrevTitle = std::move(m_strCurTitle);
        m_pPrevEntry = current;
    }
    m_pCurReport = std::make_shared<const PackedReport>(report);
    m_strCurTitle = entry.GetName();
    // The name comes from `entry` because m_strCurrentEntry still holds the outgoing one.
    m_trail.Visit({m_strCurTitle, m_pCurReport, std::string(entry.GetName())});
}

void ReportHistory::RecordLocalityReport(std::string_view searchText, std::string_view report,
                                         const MineralIndex& index) {
    m_pPrevReport = std::move(m_pCurReport);
    m_strPrevTitle = std::move(m_strCurTitle);
    m_pCurReport = std::make_shared<const PackedReport>(report);
    m_strCurTitle = searchText;
    m_pPrevEntry = GetCurrentEntry(index);
    m_trail.Visit({m_strCurTitle, m_pCurReport, std::string()});
}

void ReportHistory::SwapWithPrevious(const MineralIndex& index) {
    std::swap(m_pCurReport, m_pPrevReport);
    std::swap(m_strCurTitle, m_strPrevTitle);
    // Held aside because the next line overwrites m_pPrevEntry, and the current entry must be read
    // before SetCurrentEntry replaces it.
    const IndexEntry* previous = m_pPrevEntry;
    m_pPrevEntry = GetCurrentEntry(index);
    SetCurrentEntry(previous);
    if (HasCurReport()) {
        VisitCurrent();
    }
}

void ReportHistory::VisitCurrent() {
    m_trail.Visit({m_strCurTitle, m_pCurReport, m_strCurrentEntry});
}

// `item` refers into the trail, so nothing here may call Visit, which could erase it.
void ReportHistory::ShowFromTrail(const TrailItem& item, const MineralIndex& index) {
    m_pPrevReport = std::move(m_pCurReport);
    m_strPrevTitle = std::move(m_strCurTitle);
    m_pPrevEntry = GetCurrentEntry(index);
    m_pCurReport = item.m_pReport;
    m_strCurTitle = item.m_strTitle;
    // By name: the index may have been reloaded since.
    const IndexEntry* entry =
        item.m_strEntryName.empty() ? nullptr : index.Find(std::string_view(item.m_strEntryName));
    SetCurrentEntry(entry);
    if (entry == nullptr) {
        // SetCurrentEntry(nullptr) has just cleared the name. Putting it back lets GetCurrentEntry
        // find the entry once an index holds it again.
        m_strCurrentEntry = item.m_strEntryName;
    }
}

bool ReportHistory::StepBack(const MineralIndex& index) {
    const TrailItem* item = m_trail.Back();
    if (item != nullptr) {
        ShowFromTrail(*item, index);
    }
    return item != nullptr;
}

bool ReportHistory::StepForward(const MineralIndex& index) {
    const TrailItem* item = m_trail.Forward();
    if (item != nullptr) {
        ShowFromTrail(*item, index);
    }
    return item != nullptr;
}

bool ReportHistory::StepTo(size_t nIndex, const MineralIndex& index) {
    // Showing the same item again would push the current report into the previous slot as well.
    if (nIndex == m_trail.Position()) {
        return false;
    }
    const TrailItem* item = m_trail.GoTo(nIndex);
    if (item != nullptr) {
        ShowFromTrail(*item, index);
    }
    return item != nullptr;
}

// The pointer leads into the trail, so don't keep it across a Visit.
const std::string* ReportHistory::TitleBack() const {
    return m_trail.CanGoBack() ? &m_trail.At(m_trail.Position() - 1).m_strTitle : nullptr;
}

const std::string* ReportHistory::TitleForward() const {
    return m_trail.CanGoForward() ? &m_trail.At(m_trail.Position() + 1).m_strTitle : nullptr;
}
