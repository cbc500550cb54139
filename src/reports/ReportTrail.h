#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

class PackedReport;

// One report on the trail: its title, its finished RTF text, packed (shared with the report
// history, so that a long report is held once) and the name of the entry whose mineral report it is
// (empty for a locality search).
struct TrailItem {
    std::string m_strTitle;
    std::shared_ptr<const PackedReport> m_pReport;
    std::string m_strEntryName;
};

// Every report shown in the session, oldest first, with a position for Back and Forward as
// a browser keeps them: showing a new report after going back drops the reports ahead.
class ReportTrail final {
public:
    static constexpr size_t s_nMaxItems = 100;

    // A report was shown. The same report as the one at the position replaces it; beyond
    // the limit the oldest goes.
    void Visit(TrailItem item);

    bool CanGoBack() const { return !m_items.empty() && m_nPosition > 0; }
    bool CanGoForward() const { return m_nPosition + 1 < m_items.size(); }
    // Moves the position and returns the report there, or null when there is none.
    const TrailItem* Back();
    const TrailItem* Forward();
    const TrailItem* GoTo(size_t nIndex);

    size_t Size() const { return m_items.size(); }
    size_t Position() const { return m_nPosition; }
    const TrailItem& At(size_t nIndex) const { return m_items[nIndex]; }

private:
    std::deque<TrailItem> m_items;
    size_t m_nPosition = 0;
};
