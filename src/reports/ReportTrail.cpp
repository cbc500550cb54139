/*
 * Keeps the visited reports in a deque and moves one position over it, which stays within the
 * items whenever there are any.
 */
#include "reports/ReportTrail.h"

#include <utility>

void ReportTrail::Visit(TrailItem item) {
    if (!m_items.empty()) {
        TrailItem& here = m_items[m_nPosition];
        if (here.m_strTitle == item.m_strTitle && here.m_strEntryName == item.m_strEntryName) {
            here = std::move(item);
            return;
        }
        // From position 1 of four items, items 2 and 3 go and the new one becomes item 2.
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(m_nPosition) + 1,
                      m_items.end());
    }
    m_items.push_back(std::move(item));
    // At most one item is over.
    if (m_items.size() > s_nMaxItems) {
        m_items.pop_front();
    }
    m_nPosition = m_items.size() - 1;
}

const TrailItem* ReportTrail::Back() {
    return CanGoBack() ? GoTo(m_nPosition - 1) : nullptr;
}

const TrailItem* ReportTrail::Forward() {
    return CanGoForward() ? GoTo(m_nPosition + 1) : nullptr;
}

const TrailItem* ReportTrail::GoTo(size_t nIndex) {
    if (nIndex >= m_items.size()) {
        return nullptr;
    }
    m_nPosition = nIndex;
    return &m_items[nIndex];
}
