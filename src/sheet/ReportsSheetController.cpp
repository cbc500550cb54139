/*
 * Runs the Reports sheet and turns its OK into a call on the target. The page objects are made
 * once and outlive each sheet, so Dispatch can still read their values after the windows are gone.
 * Dispatch chooses by m_nActiveReportPage, which is handed to every page's constructor and is not
 * assigned in this class after its initial 0.
 */
#include "sheet/ReportsSheetController.h"

#include <QFile>

#include "database/MineralIndex.h"
#include "sheet/COrvane32Sheet.h"
#include "sheet/CPage1.h"
#include "sheet/CPage2.h"
#include "sheet/CPage3.h"
#include "sheet/CPage4.h"
#include "sheet/CPage5.h"
#include "sheet/CPage6.h"
#include "sheet/DialogRunner.h"
#include "sheet/ReportsSheetTarget.h"

ReportsSheetController::ReportsSheetController(MineralIndex& index, AppSettings& settings,
                                               std::function<void()> reloadIndex,
                                               UserMessages& messages, DialogRunner& runner)
    : m_index(index), m_settings(settings), m_reloadIndex(std::move(reloadIndex)),
      m_messages(messages), m_runner(runner) {}

ReportsSheetController::~ReportsSheetController() = default;

void ReportsSheetController::CreatePages() {
    // Each page is made only if it is still null, so later showings find the same objects with
    // their values.
    if (!m_pPage1) {
        m_pPage1 = std::make_unique<CPage1>(m_nActiveReportPage, m_index, m_settings, m_reloadIndex,
                                            m_messages);
    }
    if (!m_pPage2) {
        m_pPage2 = std::make_unique<CPage2>(m_nActiveReportPage, m_messages);
    }
    if (!m_pPage3) {
        m_pPage3 = std::make_unique<CPage3>(m_nActiveReportPage, m_messages, m_runner);
    }
    if (!m_pPage4) {
        m_pPage4 = std::make_unique<CPage4>(m_nActiveReportPage);
    }
    if (!m_pPage6) {
        m_pPage6 = std::make_unique<CPage6>(m_nActiveReportPage, m_index, m_settings);
    }
    if (!m_pPage5) {
        m_pPage5 = std::make_unique<CPage5>(m_nActiveReportPage);
        // Filled once all six pages exist. The plain pointers stay good because the controller
        // never replaces a page, and page 6 stands before page 5 in the tabs.
        m_lstTabOrder = {m_pPage1.get(), m_pPage2.get(), m_pPage3.get(),
                         m_pPage4.get(), m_pPage6.get(), m_pPage5.get()};
    }
}

std::filesystem::path ReportsSheetController::ArticlePath(const QString& strName) {
    return std::filesystem::path(CPage4::kFolder) /
           (QFile::encodeName(strName).toStdString() + CPage4::kExtension);
}

void ReportsSheetController::ShowReportsSheet(int nStartPage, ReportsSheetTarget* pTarget) {
    CreatePages();
    m_nStartPage = nStartPage;

    int nResult = 0;
    {
        // The windows are made anew for each showing; the page objects stay.
        COrvane32Sheet sheet(m_lstTabOrder, m_nStartPage, m_pOwner);
        nResult = m_runner.Run(sheet);
    }
    if (nResult != QDialog::Accepted || pTarget == nullptr) {
        return;
    }
    pTarget->ClearViewModified();
    Dispatch(*pTarget);
    // Cleared a second time so that what Dispatch has just put in the view does not count as an
    // edit by the user.
    pTarget->ClearViewModified();
}

void ReportsSheetController::Dispatch(ReportsSheetTarget& target) {
    switch (m_nActiveReportPage) {
    case CPage1::kActivationCode: {
        const std::string strName = m_pPage1->m_strMineral;
        // A name the index does not hold shows nothing, and the view keeps what it had.
        if (const IndexEntry* pEntry = m_index.Find(strName)) {
            target.ShowMineralReport(*pEntry);
        }
        break;
    }
    case CPage3::kActivationCode:
        if (const IndexEntry* pEntry = m_index.Find(m_pPage3->m_strMineral)) {
            target.ShowMineralReport(*pEntry);
        }
        break;
    case CPage2::kActivationCode:
        target.ShowLocalitySearchReport(m_pPage2->m_strSearchText);
        break;
    case CPage4::kActivationCode:
        // OK with no item selected has already ended the sheet as cancelled. An article
        // never clicked leaves no name, and there is nothing to open.
        if (!m_pPage4->m_szArticle.isEmpty()) {
            target.OpenDocument(ArticlePath(m_pPage4->m_szArticle));
        }
        break;
    // The remaining pages have no report to show, so OK on them does nothing more here.
    default:
        break;
    }
}
