#include "sheet/CReportPage.h"

#include <QWidget>

#include <utility>

CReportPage::CReportPage(QString strTitle, int nActivationCode, int& nActiveReportPage)
    : m_strTitle(std::move(strTitle)), m_nActivationCode(nActivationCode),
      m_nActiveReportPage(nActiveReportPage) {}

void CReportPage::Create(QWidget* pHost, COrvane32Sheet* pSheet) {
    m_pHost = pHost;
    m_pSheet = pSheet;
    CreateControls(pHost);
    OnInitDialog();
}

void CReportPage::Destroy() {
    if (m_pHost != nullptr) {
        // The controls die with the sheet's window; nothing they signal on the way may reach
        // a page that has let go of them.
        for (QObject* pChild : m_pHost->findChildren<QObject*>()) {
            disconnect(pChild, nullptr, this, nullptr);
        }
        ReleaseControls();
    }
    m_pHost = nullptr;
    m_pSheet = nullptr;
}

void CReportPage::OnSetActive() {
    m_nActiveReportPage = m_nActivationCode;
}
