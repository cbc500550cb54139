#pragma once

#include <QDialog>

#include <vector>

class CReportPage;
class QDialogButtonBox;
class QTabWidget;

// The "Orvane32 Reports" property sheet for one showing: a tab per page, OK, Cancel and a
// disabled Apply. Pages build their controls the first time their tab is shown.
class COrvane32Sheet final : public QDialog {
    Q_OBJECT

public:
    static constexpr const char* kCaption = "Orvane32 Reports";

    COrvane32Sheet(const std::vector<CReportPage*>& lstPages, int nStartPage, QWidget* pParent);
    ~COrvane32Sheet() override;

    // Ends the sheet with OK at once, as a double-click on a list item does.
    void EndWithOk();

    QTabWidget* Tabs() const { return m_pTabs; }
    QDialogButtonBox* Buttons() const { return m_pButtons; }
    CReportPage* ActivePage() const;

protected:
    void showEvent(QShowEvent* pEvent) override;

private:
    void ActivateTab(int nIndex);
    // Ctrl+Tab and its relatives: the next or previous page, wrapping round.
    void StepPage(int nStep);
    void FocusFirstControl();
    void PutInTabOrder(int nIndex);
    void OnTabChanged(int nIndex);
    void OnOk();

    std::vector<CReportPage*> m_lstPages;
    QTabWidget* m_pTabs = nullptr;
    QDialogButtonBox* m_pButtons = nullptr;
    int m_nCurrent = -1;
    bool m_bReverting = false;
};
