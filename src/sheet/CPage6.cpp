/*
 * Shows a read-only list of database counts beside an empty, disabled tree. StatisticsLines
 * computes the text from the index and the settings, and CreateControls calls it once per build,
 * so changed counts appear when the controls are next built. Both sources are held by reference
 * and must outlive the page.
 */
#include "sheet/CPage6.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdint>
#include <cstdio>

#include "database/MineralIndex.h"
#include "platform/AppSettings.h"
#include "resourceids/ResourceIds.h"
#include "sheet/ControlIds.h"
#include "sheet/TabStopDelegate.h"

namespace {

// The format must take exactly one long; a result over 127 characters is cut off, not overrun.
QString Line(const char* szFormat, long nValue) {
    char szLine[128];
    std::snprintf(szLine, sizeof szLine, szFormat, nValue);
    return QString::fromLatin1(szLine);
}

} // namespace

CPage6::CPage6(int& nActiveReportPage, const MineralIndex& index, const AppSettings& settings)
    : CReportPage(QStringLiteral("Information"), kActivationCode, nActiveReportPage),
      m_index(index), m_settings(settings) {}

QStringList CPage6::StatisticsLines() const {
    const int64_t nTotal = m_index.GetCount();
    // Varieties are not counted anywhere here but are what remains: with 1000 entries, 300
    // synonyms and 500 accepted minerals, 200 are left. The three counts therefore always add up
    // to the total shown.
    const int64_t nVarieties = nTotal - m_settings.m_nNumberOfSynonyms -
                               static_cast<int64_t>(m_settings.m_nNumberOfIMAEntries);
    return {
        QStringLiteral("Orvane32 for Windows95/NT4."),
        QStringLiteral("Written by the Orvane32 contributors."),
        QStringLiteral("Copyright (C) the Orvane32 contributors."),
        QString(),
        Line("Accepted Minerals:\t\t%8ld", m_settings.m_nNumberOfIMAEntries),
        Line("Synonyms:\t\t%8ld", m_settings.m_nNumberOfSynonyms),
        Line("Varieties, etc.:\t\t%8ld", static_cast<long>(nVarieties)),
        Line("Total:\t\t\t%8ld", static_cast<long>(nTotal)),
        QString(),
        Line("Locality Entries:\t\t%8ld", m_settings.m_nNumberOfLocalities),
    };
}

void CPage6::CreateControls(QWidget* pHost) {
    auto* pGroup = new QGroupBox(QStringLiteral("Information about Orvane32 Database:"), pHost);

    auto* pStatistics = new QListWidget(pGroup);
    SetControlId(pStatistics, IDC_STATISTICS);
    pStatistics->setSelectionMode(QAbstractItemView::NoSelection);
    pStatistics->setFocusPolicy(Qt::NoFocus);
    // The lines separate label and number with tabs, which is why the list gets a delegate of its
    // own for drawing them.
    pStatistics->setItemDelegate(new TabStopDelegate(pStatistics));
    pStatistics->addItems(StatisticsLines());

    auto* pFields = new QTreeWidget(pGroup);
    SetControlId(pFields, IDC_DATABASE_FIELDS);
    pFields->setRootIsDecorated(false);
    pFields->setSortingEnabled(true);
    pFields->sortByColumn(0, Qt::AscendingOrder);
    // One empty label gives the tree a single column with a blank heading.
    pFields->setHeaderLabels({QString()});
    pFields->header()->setSortIndicatorShown(false);
    pFields->setEnabled(false);

    auto* pGroupLayout = new QGridLayout(pGroup);
    pGroupLayout->addWidget(new QLabel(QStringLiteral("Database statistics:"), pGroup), 0, 0);
    pGroupLayout->addWidget(pStatistics, 1, 0);
    pGroupLayout->addWidget(new QLabel(QStringLiteral("Database fields:"), pGroup), 0, 1);
    pGroupLayout->addWidget(pFields, 1, 1);
    // Spare width is shared 3 to 2 in favour of the statistics.
    pGroupLayout->setColumnStretch(0, 3);
    pGroupLayout->setColumnStretch(1, 2);

    auto* pLayout = new QVBoxLayout(pHost);
    pLayout->addWidget(pGroup);
}
