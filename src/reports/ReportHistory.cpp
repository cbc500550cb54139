#include "reports/ReportHistory.h"

#include <utility>

#include "database/IndexEntry.h"
#include "database/MineralIndex.h"

void ReportHistory::SetCurrentEntry(const IndexEntry* entry) {
    m_pCurrentEntry = entry;
    if (entry != nullptr) {
        m_strCurrentEntry = entry->m_strName;
    } else {
        m_strCurrentEntry.clear();
    }
}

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

void ReportHistory::RecordMineralReport(const IndexEntry& entry, std::string report,
                                        const MineralIndex& index) {
    const IndexEntry* current = GetCurrentEntry(index);
    if (current != &entry) {
        m_strPrevReport = std::move(m_strCurReport);
        m_strPrevTitle = std::move(m_strCurTitle);
        m_pPrevEntry = current;
    }
    m_strCurReport = std::move(report);
    m_strCurTitle = entry.m_strName;
}

void ReportHistory::RecordLocalityReport(std::string_view searchText, std::string report,
                                         const MineralIndex& index) {
    m_strPrevReport = std::move(m_strCurReport);
    m_strPrevTitle = std::move(m_strCurTitle);
    m_strCurReport = std::move(report);
    m_strCurTitle = searchText;
    m_pPrevEntry = GetCurrentEntry(index);
}

void ReportHistory::SwapWithPrevious(const MineralIndex& index) {
    std::swap(m_strCurReport, m_strPrevReport);
    std::swap(m_strCurTitle, m_strPrevTitle);
    const IndexEntry* previous = m_pPrevEntry;
    m_pPrevEntry = GetCurrentEntry(index);
    SetCurrentEntry(previous);
}
