#include "sheet/CPage3.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include "resourceids/ResourceIds.h"
#include "sheet/BuddyLabel.h"
#include "sheet/ControlIds.h"

CPage3::CPage3(int& nActiveReportPage)
    : CReportPage(QStringLiteral("Search"), kActivationCode, nActiveReportPage) {}

void CPage3::CreateControls(QWidget* pHost) {
    auto* pItems = new QListWidget(pHost);
    SetControlId(pItems, IDC_SEARCH_ITEMS);
    pItems->setViewMode(QListView::IconMode);
    pItems->setEnabled(false);

    auto* pParameters = new QTreeWidget(pHost);
    SetControlId(pParameters, IDC_SEARCH_PARAMETERS);
    pParameters->setRootIsDecorated(false);
    // A report view without columns: an empty header, not a numbered one.
    pParameters->setHeaderLabels({QString()});
    pParameters->setEnabled(false);

    auto* pSearch = new QPushButton(QStringLiteral("&Search...."), pHost);
    SetControlId(pSearch, IDC_SEARCH_BUTTON);
    pSearch->setAutoDefault(false);
    pSearch->setEnabled(false);

    auto* pResults = new QListWidget(pHost);
    SetControlId(pResults, IDC_SEARCH_RESULTS);
    pResults->setSortingEnabled(true);
    pResults->setEnabled(false);

    auto* pResultsLabel = BuddyLabel("&Results:", pResults, pHost);

    auto* pLayout = new QGridLayout(pHost);
    pLayout->addWidget(new QLabel(QStringLiteral("Choose Search Items:"), pHost), 0, 0);
    pLayout->addWidget(pItems, 1, 0);
    pLayout->addWidget(new QLabel(QStringLiteral("Current Search Parameters:"), pHost), 2, 0);
    pLayout->addWidget(pParameters, 3, 0);
    pLayout->addWidget(pSearch, 4, 0, Qt::AlignLeft);
    pLayout->addWidget(pResultsLabel, 0, 1);
    pLayout->addWidget(pResults, 1, 1, 4, 1);
}
