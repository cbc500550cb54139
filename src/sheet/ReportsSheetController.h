#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CPage1;
class QString;
class CPage2;
class CPage3;
class CPage4;
class CPage5;
class CPage6;
class CReportPage;
class DialogRunner;
class MineralIndex;
class QWidget;
class ReportsSheetTarget;
class UserMessages;
struct AppSettings;

// The Reports sheet's life across the run: the six page objects, kept with their values
// from the first showing to the end, the page activated last, and what OK then does.
class ReportsSheetController final {
public:
    ReportsSheetController(MineralIndex& index, AppSettings& settings,
                           std::function<void()> reloadIndex, UserMessages& messages,
                           DialogRunner& runner);
    ~ReportsSheetController();
    ReportsSheetController(const ReportsSheetController&) = delete;
    ReportsSheetController& operator=(const ReportsSheetController&) = delete;

    // The window that owns the sheet while it shows (the main frame); may stay null.
    void SetOwnerWindow(QWidget* pOwner) { m_pOwner = pOwner; }

    // Runs the sheet modally at the tab `nStartPage` (0 Minerals ... 5 Options); after OK,
    // shows on `pTarget` what the page that was showing chose. A null target does nothing.
    void ShowReportsSheet(int nStartPage, ReportsSheetTarget* pTarget);

    // The activation code of the page activated last: 0 Minerals, 1 Localities, 2 Search,
    // 3 Articles, 4 Options, 5 Information.
    int ActiveReportPage() const { return m_nActiveReportPage; }

    // The page objects, null until the first showing.
    CPage1* Minerals() const { return m_pPage1.get(); }
    CPage2* Localities() const { return m_pPage2.get(); }
    CPage3* Search() const { return m_pPage3.get(); }
    CPage4* Articles() const { return m_pPage4.get(); }

    // "Articles/<name>.rtf", relative to the current folder.
    static std::filesystem::path ArticlePath(const QString& strName);

private:
    void CreatePages();
    void Dispatch(ReportsSheetTarget& target);

    MineralIndex& m_index;
    AppSettings& m_settings;
    std::function<void()> m_reloadIndex;
    UserMessages& m_messages;
    DialogRunner& m_runner;
    QWidget* m_pOwner = nullptr;

    int m_nActiveReportPage = 0;
    int m_nStartPage = 0;
    std::unique_ptr<CPage1> m_pPage1;
    std::unique_ptr<CPage2> m_pPage2;
    std::unique_ptr<CPage3> m_pPage3;
    std::unique_ptr<CPage4> m_pPage4;
    std::unique_ptr<CPage6> m_pPage6;
    std::unique_ptr<CPage5> m_pPage5;
    std::vector<CReportPage*> m_lstTabOrder;
};
