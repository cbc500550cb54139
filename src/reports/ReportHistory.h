#pragma once

#include "reports/PackedReport.h"
#include "reports/ReportTrail.h"

#include <memory>
#include <string>
#include <string_view>

class MineralIndex;
class IndexEntry;

// The report on show and the one before it, kept as finished RTF text (packed) for Show Last
// Report, and the entry whose mineral report is on show. Entries are borrowed from the index;
// after a reload of the index ResetEntryPointers() drops them and the current entry is found
// again by its name.
class ReportHistory final {
public:
    ReportHistory() = default;
    ReportHistory(const ReportHistory&) = delete;
    ReportHistory& operator=(const ReportHistory&) = delete;

    // The texts are unpacked for each call: ask HasCurReport() or CanShowLastReport() to
    // know whether there is one.
    std::string UnpackCurReport() const { return UnpackText(m_pCurReport); }
    std::string UnpackPrevReport() const { return UnpackText(m_pPrevReport); }
    bool HasCurReport() const { return HasText(m_pCurReport); }
    const std::string& GetCurTitle() const { return m_strCurTitle; }
    const std::string& GetPrevTitle() const { return m_strPrevTitle; }
    const IndexEntry* GetPrevEntry() const { return m_pPrevEntry; }
    const std::string& GetCurrentEntryName() const { return m_strCurrentEntry; }

    // Stores the entry and copies its name; null clears both.
    void SetCurrentEntry(const IndexEntry* entry);
    // The stored entry, or when there is none the entry the index finds by the stored name.
    const IndexEntry* GetCurrentEntry(const MineralIndex& index) const;

    // Before the index is reloaded: the borrowed entries are about to go. The name stays.
    void ResetEntryPointers();

    // A mineral report of `entry` was built. Call before SetCurrentEntry(&entry): when the
    // entry is already current only the current slot is replaced, otherwise the current
    // report becomes the previous one.
    void RecordMineralReport(const IndexEntry& entry, std::string_view report,
                             const MineralIndex& index);

    // A locality search report was built; every one shifts the history. Call before
    // SetCurrentEntry(nullptr).
    void RecordLocalityReport(std::string_view searchText, std::string_view report,
                              const MineralIndex& index);

    // Show Last Report is offered while there is a previous report.
    bool CanShowLastReport() const { return HasText(m_pPrevReport); }

    // Show Last Report, after the document has been reset and titled with GetPrevTitle():
    // swaps the two reports and the current and previous entries. The text to show is then
    // UnpackCurReport().
    void SwapWithPrevious(const MineralIndex& index);

    // Every report of the session for Back, Forward and the History menu. Each Record and
    // the swap above add to it.
    const ReportTrail& Trail() const { return m_trail; }
    // Back, Forward or a History item, after the document has been reset and titled with
    // the item's title: the report becomes the one on show (the one before it the previous
    // report, as for any report shown) and its entry the current entry. False, changing
    // nothing, when there is no report that way.
    bool StepBack(const MineralIndex& index);
    bool StepForward(const MineralIndex& index);
    bool StepTo(size_t nIndex, const MineralIndex& index);
    // The title of the report that StepBack, StepForward or StepTo would show.
    const std::string* TitleBack() const;
    const std::string* TitleForward() const;

private:
    // A report's text is shared by the slots and the trail items that show it: held once.
    using SharedText = std::shared_ptr<const PackedReport>;
    static std::string UnpackText(const SharedText& text);
    static bool HasText(const SharedText& text) { return text && !text->Empty(); }

    void ShowFromTrail(const TrailItem& item, const MineralIndex& index);
    void VisitCurrent();

    SharedText m_pCurReport;
    std::string m_strCurTitle;
    SharedText m_pPrevReport;
    std::string m_strPrevTitle;
    const IndexEntry* m_pPrevEntry = nullptr;
    std::string m_strCurrentEntry;
    const IndexEntry* m_pCurrentEntry = nullptr;
    ReportTrail m_trail;
};
