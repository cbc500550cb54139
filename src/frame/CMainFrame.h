#pragma once

#include "formats/ProgressDisplay.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class CommandTable;
class CommandTableRouter;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;
struct AppSettings;
struct Rect32;

// The program's single top-level window: menu bar, the "Orvane32 Tools" toolbar, the status
// bar with its lock indicators, and the report view as its client. It keeps the window's
// placement in the settings and carries out the frame-level commands.
class CMainFrame final : public QMainWindow, public ProgressDisplay {
    Q_OBJECT
public:
    explicit CMainFrame(AppSettings& settings, QWidget* pParent = nullptr);
    ~CMainFrame() override;
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    CommandTable& Commands() { return *m_pCommands; }
    // What the view's context menu asks before it opens and hands over when an item is chosen.
    CommandTableRouter& Router() { return *m_pRouter; }
    QToolBar* ToolBar() const { return m_pToolBar; }
    // The Report menu's History submenu, filled by its owner as it opens.
    QMenu* HistoryMenu() const { return m_pHistoryMenu; }
    QLabel* CapsIndicator() const { return m_pCapsPane; }
    QLabel* NumIndicator() const { return m_pNumPane; }

    // The client view (the report view once the document exists).
    void SetClientView(QWidget* pView);
    QWidget* ClientView() const { return m_pView; }

    // The full path of the file the active document shows, empty when it shows none.
    void SetDocumentPathSource(std::function<QString()> fnPath) {
        m_fnDocumentPath = std::move(fnPath);
    }
    // Opens a file as the document (dropped files).
    void SetOpenDocument(std::function<void(const QString&)> fnOpen) {
        m_fnOpenDocument = std::move(fnOpen);
    }
    // Runs the Reports sheet at a start page; without it the sheet commands stay disabled.
    void SetReportsSheet(std::function<void(int nStartPage)> fnShow);
    void ShowReportsSheet(int nStartPage);
    // Shows the tip of the day (Help menu).
    void SetTipOfTheDay(std::function<void()> fnShow);

    // Marks the view's text as not modified before the window closes.
    void SetClearModified(std::function<void()> fnClear) { m_fnClearModified = std::move(fnClear); }

    // "<title> - Orvane32", as a single-document frame shows its document.
    void SetDocumentTitle(const QString& strTitle);

    // Places the window from the saved rectangle when it lies wholly on the screen.
    void ApplyPlacement(const QSize& screenSize);
    // True (and the rectangle) when a saved rectangle may be used on a screen of that size.
    static bool PlacementFromFrameRect(const Rect32& rc, const QSize& screenSize, QRect& out);

    // The single-instance question: does the active document show this file?
    bool ShowsFile(const QString& strFullPath) const;

    // Runs when a menu of the bar is about to open: puts "Ti&p of the Day..." at the top of
    // the Help menu once.
    void OnInitMenu();
    // Opens the files of a drop; only the first is taken.
    void OpenDroppedFiles(const QStringList& lstPaths);

    // Runs every enabling rule and refreshes the lock indicators, as idle time does.
    void UpdateCommandUi();
    // Runs every enabling rule: what a change of text, selection or document can change. The
    // lock indicators wait for idle time: asking the X server for them is a round trip, and a
    // document being loaded changes its text many times.
    void UpdateCommandStates();
    void SetMessageText(const QString& strText);
    void SetIdleMessage();
    // ProgressDisplay: the file classes' status texts, painted at once.
    void ShowMessageText(std::string_view text) override;
    void ShowIdleText() override;

    QByteArray SaveBarLayout() const;
    void RestoreBarLayout(const QByteArray& layout);

    // Help: the help window opens at the contents, or at an anchor of a page.
    void ShowHelp(const QString& strPage = QString());

protected:
    void resizeEvent(QResizeEvent* pEvent) override;
    void moveEvent(QMoveEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;
    void dragEnterEvent(QDragEnterEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void CreateCommands();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    void CreateAccelerators();
    void StoreRestoredRect();
    void UpdateLockIndicators();

    AppSettings& m_settings;
    CommandTable* m_pCommands;
    std::unique_ptr<CommandTableRouter> m_pRouter;
    // The tool bar's and the view's scroll bars' style. A child of the frame made before them, it
    // is deleted before them; they then fall back to the application's style.
    QStyle* m_pBandedStyle = nullptr;
    QToolBar* m_pToolBar = nullptr;
    QMenu* m_pHistoryMenu = nullptr;
    QLabel* m_pMessagePane = nullptr;
    QLabel* m_pCapsPane = nullptr;
    QLabel* m_pNumPane = nullptr;
    QTimer* m_pIdleTimer = nullptr;
    QPointer<QWidget> m_pView;
    QPointer<QMenu> m_pOwnHelpMenu;
    QPointer<QWidget> m_pHelpWindow;
    std::function<QString()> m_fnDocumentPath;
    std::function<void(const QString&)> m_fnOpenDocument;
    std::function<void()> m_fnClearModified;
    std::function<void(int)> m_fnShowReportsSheet;
};
