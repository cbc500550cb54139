#pragma once

#include <QObject>
#include <QString>

class COrvane32Sheet;
class QWidget;

// A page of the Reports sheet. The page object lives for the whole run and keeps its
// values; its controls are built into a fresh host widget at each showing of the sheet,
// the first time the page is activated in that showing.
class CReportPage : public QObject {
    Q_OBJECT

public:
    CReportPage(QString strTitle, int nActivationCode, int& nActiveReportPage);
    CReportPage(const CReportPage&) = delete;
    CReportPage& operator=(const CReportPage&) = delete;

    const QString& Title() const { return m_strTitle; }
    int ActivationCode() const { return m_nActivationCode; }

    // Builds the controls into `pHost` and initialises them.
    void Create(QWidget* pHost, COrvane32Sheet* pSheet);
    // The showing has ended: the controls are about to go with the sheet's window.
    void Destroy();
    bool IsCreated() const { return m_pHost != nullptr; }
    QWidget* Host() const { return m_pHost; }

    // Records this page as the active one.
    virtual void OnSetActive();
    // Leaving the page, or OK while it shows: data exchange from the controls. False (after
    // the validation message) keeps the page showing.
    virtual bool OnKillActive() { return true; }
    // OK was pressed while this page shows; false makes the sheet end as if cancelled.
    virtual bool OnOkWhileActive() { return true; }

protected:
    virtual void CreateControls(QWidget* pHost) = 0;
    virtual void OnInitDialog() {}
    virtual void ReleaseControls() = 0;

    COrvane32Sheet* Sheet() const { return m_pSheet; }

private:
    QString m_strTitle;
    int m_nActivationCode;
    int& m_nActiveReportPage;
    QWidget* m_pHost = nullptr;
    COrvane32Sheet* m_pSheet = nullptr;
};
