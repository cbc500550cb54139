/*
 * Builds the main window around one command table: menu items, toolbar buttons and shortcuts all
 * lead to a command number there, and the table's rules set their enabled and checked state. The
 * state is refreshed by a timer, after each executed command, and when the window is shown or
 * activated. Document work such as opening a file or showing the Reports sheet comes in through
 * callbacks that are set after construction. Moves and resizes are written straight to the
 * settings, from which ApplyPlacement later places the window.
 */
#include "CMainFrame.h"

#include "BandedPaintStyle.h"
#include "BarLayout.h"
#include "CAboutDlg.h"
#include "CHelpWindow.h"
#include "CommandTable.h"
#include "CommandTableRouter.h"
#include "FrameResources.h"
#include "KeyboardLocks.h"
#include "PaintedIcon.h"
#include "docview/AnsiQString.h"
#include "resourceids/ResourceIds.h"

#include "platform/AppSettings.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWhatsThis>

namespace {
constexpr int kIdleIntervalMs = 250;
constexpr const char* kAppTitle = "Orvane32";

// A prompt holds the status text, a line break and the tool tip. "Copies the text\nCopy" gives
// "Copies the text" here and "Copy" in TipPart; without a line break the whole prompt is status
// text and the tip is empty.
QString StatusPart(const char* pszPrompt) {
    const QString prompt = QString::fromLatin1(pszPrompt);
    const qsizetype nl = prompt.indexOf(QLatin1Char('\n'));
    return nl < 0 ? prompt : prompt.left(nl);
}

// Tool tips show an access-key mark the way menus do not: "&" goes, "&&" stands for one "&".
QString WithoutAccessMarks(const QString& strText) {
    // For example, "&Find && Copy" becomes "Find & Copy". A single mark at the very end is dropped
    // as well.
    QString out;
    out.reserve(strText.size());
    for (qsizetype i = 0; i < strText.size(); ++i) {
        if (strText[i] == QLatin1Char('&')) {
            if (i + 1 < strText.size() && strText[i + 1] == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += strText[i];
    }
    return out;
}

QString TipPart(const char* pszPrompt) {
    const QString prompt = QString::fromLatin1(pszPrompt);
    const qsizetype nl = prompt.indexOf(QLatin1Char('\n'));
    return nl < 0 ? QString() : WithoutAccessMarks(prompt.mid(nl + 1));
}
} // namespace

CMainFrame::CMainFrame(AppSettings& settings, QWidget* pParent)
    : QMainWindow(pParent), m_settings(settings), m_pCommands(new CommandTable(this)),
      m_pRouter(std::make_unique<CommandTableRouter>(*m_pCommands)) {
    setObjectName(QStringLiteral("Orvane32Class"));
    setWindowIcon(ApplicationIcon());
    setAcceptDrops(true);
    SetDocumentTitle(QString());
    m_pBandedStyle = new BandedPaintStyle;
    m_pBandedStyle->setParent(this);

    CreateCommands();
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    CreateAccelerators();

    m_pIdleTimer = new QTimer(this);
    m_pIdleTimer->setInterval(kIdleIntervalMs);
    connect(m_pIdleTimer, &QTimer::timeout, this, &CMainFrame::UpdateCommandUi);
    // Started last: each tick reaches UpdateLockIndicators, which uses the indicator panes without
    // a null check, so CreateStatusBar must have run.
    m_pIdleTimer->start();
    connect(m_pCommands, &CommandTable::CommandExecuted, this, [this] {
        UpdateCommandUi();
        // A dialog that a command showed has closed; without a window manager nobody hands
        // the activation back, and the keys would reach no window.
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && QApplication::activeWindow() == nullptr) {
                activateWindow();
            }
        });
    });
}

CMainFrame::~CMainFrame() {
    // The help window has no parent, so Qt's ownership does not delete it with the frame. The
    // QPointer is null if it was never opened or is already gone.
    if (m_pHelpWindow) {
        delete m_pHelpWindow.data();
    }
}

// The frame's own commands: Help, About and the bars. The other groups each have one home,
// registered by the application once the document exists: ReportCommands.cpp (the Report
// menu), ViewCommands.cpp (Find, Copy, Select All, Exit), FileCommands.cpp (the File menu);
// the Reports sheet's keys come with SetReportsSheet. Keys reach the ids through
// MainAccelerators() in FrameResources.cpp.
void CMainFrame::CreateCommands() {
    CommandTable& cmds = *m_pCommands;
    cmds.SetHandler(ID_APP_ABOUT, [this] {
        CAboutDlg dlg(this);
        dlg.exec();
    });
    for (int nId : {ID_HELP_INDEX, ID_HELP, ID_DEFAULT_HELP}) {
        cmds.SetHandler(nId, [this] { ShowHelp(); });
    }
    cmds.SetHandler(ID_CONTEXT_HELP, [] { QWhatsThis::enterWhatsThisMode(); });

    // The bars' check marks follow whether they are meant to show, also before the window does.
    cmds.SetHandler(ID_VIEW_TOOLBAR,
                    [this] { m_pToolBar->setVisible(!m_pToolBar->isVisibleTo(this)); });
    cmds.SetRule(ID_VIEW_TOOLBAR, [this](CommandState& s) {
        // Commands are registered before the bars are made, so the rule must cope with a toolbar
        // that does not exist yet.
        s.SetCheck(m_pToolBar != nullptr && m_pToolBar->isVisibleTo(this));
    });
    cmds.SetHandler(ID_VIEW_STATUS_BAR,
                    [this] { statusBar()->setVisible(!statusBar()->isVisibleTo(this)); });
    cmds.SetRule(ID_VIEW_STATUS_BAR, [this](CommandState& s) {
        // The message pane stands in for "the status bar has been built". Asking statusBar() first
        // would create an empty bar as a side effect.
        s.SetCheck(m_pMessagePane != nullptr && statusBar()->isVisibleTo(this));
    });
}

void CMainFrame::CreateMenus() {
    for (const MenuDef& menuDef : MainMenu()) {
        QMenu* pMenu = menuBar()->addMenu(QString::fromLatin1(menuDef.m_pszTitle));
        for (const MenuItemDef& item : menuDef.m_items) {
            // Number 0 in the menu table marks a separator, as it does in the toolbar's button
            // list.
            if (item.m_nId == 0) {
                pMenu->addSeparator();
                continue;
            }
            QAction* pAction = m_pCommands->Action(item.m_nId, QString::fromLatin1(item.m_pszText));
            pMenu->addAction(pAction);
            // The History submenu is not in the table; it is placed directly below the Forward
            // item.
            if (item.m_nId == ID_REPORT_FORWARD) {
                m_pHistoryMenu = pMenu->addMenu(QStringLiteral("&History"));
            }
        }
        connect(pMenu, &QMenu::aboutToShow, this, [this] {
            // The tip item must be in place before the rules run, so that it opens with the right
            // state too.
            OnInitMenu();
            m_pCommands->UpdateAll();
        });
    }
    for (const PromptDef& prompt : CommandPrompts()) {
        m_pCommands->Action(prompt.m_nId)->setStatusTip(StatusPart(prompt.m_pszPrompt));
    }
}

void CMainFrame::CreateToolBar() {
    m_pToolBar = new QToolBar(QString::fromLatin1(kToolbarTitle), this);
    // saveState and restoreState recognize a toolbar by its object name; if the name changes,
    // stored layouts no longer apply to it.
    m_pToolBar->setObjectName(QStringLiteral("toolbar"));
    m_pToolBar->setWindowTitle(QString::fromLatin1(kToolbarTitle));
    m_pToolBar->setIconSize(QSize(19, 18));
    // setStyle does not take ownership; the style belongs to the frame and is shared with the
    // view's scroll bars.
    m_pToolBar->setStyle(m_pBandedStyle);
    // The pictures take their ink from the bar they stand on, whatever its palette is now.
    const PaletteSource barPalette = [pBar = QPointer<QToolBar>(m_pToolBar)] {
        // The icons keep this function and may outlive the bar. The QPointer then turns null and
        // the application's palette is used.
        return pBar ? pBar->palette() : QGuiApplication::palette();
    };
    for (int nId : ToolbarButtons()) {
        if (nId == 0) {
            m_pToolBar->addSeparator();
            continue;
        }
        QAction* pAction = m_pCommands->Action(nId);
        pAction->setIcon(ToolbarIcon(nId, barPalette));
        m_pToolBar->addAction(pAction);
        const char* pszPrompt = FindPrompt(nId);
        const QString strTip = pszPrompt != nullptr ? TipPart(pszPrompt) : QString();
        // The button exists only once the action has been added to the bar, so this must follow
        // addAction.
        QWidget* pButton = m_pToolBar->widgetForAction(pAction);
        if (strTip.isEmpty()) {
            // A command without a tool-tip part gets no tip, not its menu text.
            pButton->installEventFilter(this);
        } else {
            // On the action, so that rewriting the menu text leaves the tip alone.
            pAction->setToolTip(strTip);
        }
        if (pszPrompt != nullptr) {
            pButton->setStatusTip(StatusPart(pszPrompt));
        }
    }
    // The overflow button is the bar's own child; the style's arrows for it are dark.
    if (auto* pOverflow =
            m_pToolBar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"))) {
        auto setArrows = [pOverflow, barPalette](Qt::Orientation orientation) {
            pOverflow->setIcon(OverflowIcon(orientation == Qt::Vertical, barPalette));
        };
        // The signal reports changes only, so the starting direction is set by hand.
        setArrows(m_pToolBar->orientation());
        // The bar resets the button's picture when it turns, so it is set again after that.
        connect(m_pToolBar, &QToolBar::orientationChanged, pOverflow, setArrows,
                Qt::QueuedConnection);
    }
    addToolBar(Qt::TopToolBarArea, m_pToolBar);
}

void CMainFrame::CreateStatusBar() {
    QStatusBar* pBar = statusBar();
    m_pMessagePane = new QLabel(QString::fromLatin1(kIdleMessage), pBar);
    // The status bar draws a command's prompt 4 pixels further in; the idle text lines up with it.
    m_pMessagePane->setIndent(4);
    pBar->addWidget(m_pMessagePane, 1);
    auto makePane = [pBar](const char* pszText) {
        auto* pPane = new QLabel(pBar);
        pPane->setFrameShape(QFrame::Panel);
        pPane->setFrameShadow(QFrame::Sunken);
        pPane->setAlignment(Qt::AlignCenter);
        // Measured from the full text, although the pane is often blank, so its width does not
        // jump when a lock key is toggled.
        pPane->setMinimumWidth(
            pPane->fontMetrics().horizontalAdvance(QString::fromLatin1(pszText)) + 12);
        // The pane's visible text is emptied while the lock is off; UpdateLockIndicators takes the
        // wording back from this property.
        pPane->setProperty("indicatorText", QString::fromLatin1(pszText));
        pBar->addPermanentWidget(pPane);
        return pPane;
    };
    m_pCapsPane = makePane("CAP");
    m_pNumPane = makePane("NUM");
    // Filled in when the window shows.
}

void CMainFrame::CreateAccelerators() {
    for (const AcceleratorDef& accel : MainAccelerators()) {
        auto* pShortcut = new QShortcut(QKeySequence(QString::fromLatin1(accel.m_pszKey)), this);
        pShortcut->setContext(Qt::WindowShortcut);
        // Copied by value because the lambda runs long after the loop variable is gone.
        const int nId = accel.m_nId;
        connect(pShortcut, &QShortcut::activated, this, [this, nId] { m_pCommands->Execute(nId); });
    }
}

void CMainFrame::SetClientView(QWidget* pView) {
    m_pView = pView;
    setCentralWidget(pView);
    // A view without scroll bars of this kind is accepted too; it just keeps its own style.
    if (auto* pArea = qobject_cast<QAbstractScrollArea*>(pView)) {
        pArea->verticalScrollBar()->setStyle(m_pBandedStyle);
        pArea->horizontalScrollBar()->setStyle(m_pBandedStyle);
    }
    // For a text view the rules run as soon as the selection or text changes. Any other view waits
    // for the timer or the next command.
    if (auto* pEdit = qobject_cast<QTextEdit*>(pView)) {
        connect(pEdit, &QTextEdit::selectionChanged, this, &CMainFrame::UpdateCommandStates);
        connect(pEdit, &QTextEdit::textChanged, this, &CMainFrame::UpdateCommandStates);
    }
}

void CMainFrame::SetReportsSheet(std::function<void(int)> fnShow) {
    m_fnShowReportsSheet = std::move(fnShow);
    // Each pair is a command and the sheet page it starts on. Two commands share page 0.
    const std::pair<int, int> commands[] = {
        {ID_FILE_NEW, 0},        {ID_REPORTS_SHEET, 0}, {ID_LOCALITY_BROWSER, 1},
        {ID_PROPERTY_SEARCH, 2}, {ID_TEXT_ARTICLES, 3}, {ID_INFORMATION_PAGE, 4},
    };
    for (const auto& [nId, nPage] : commands) {
        // Before C++20 a lambda may not capture a structured binding, so the page number goes into
        // an ordinary variable first.
        const int nStartPage = nPage;
        m_pCommands->SetHandler(nId, [this, nStartPage] { ShowReportsSheet(nStartPage); });
    }
}

void CMainFrame::SetTipOfTheDay(std::function<void()> fnShow) {
    m_pCommands->SetHandler(ID_TIP_OF_THE_DAY, std::move(fnShow));
}

void CMainFrame::ShowReportsSheet(int nStartPage) {
    if (m_fnShowReportsSheet) {
        m_fnShowReportsSheet(nStartPage);
        // This method is public and can be called without going through the command table, so it
        // refreshes the state itself once the sheet returns.
        UpdateCommandUi();
    }
}

void CMainFrame::SetDocumentTitle(const QString& strTitle) {
    // "Quartz" gives "Quartz - Orvane32"; an empty title gives "Untitled - Orvane32".
    const QString strShown = strTitle.isEmpty() ? QStringLiteral("Untitled") : strTitle;
    setWindowTitle(strShown + QStringLiteral(" - ") + QString::fromLatin1(kAppTitle));
}

bool CMainFrame::PlacementFromFrameRect(const Rect32& rc, const QSize& screenSize, QRect& out) {
    // Refuses empty and reversed rectangles before looking at the corners. On failure out is left
    // untouched.
    if (rc.Width() <= 0 || rc.Height() <= 0) {
        return false;
    }
    auto inside = [&screenSize](int32_t x, int32_t y) {
        // Both corners are tested as points. On a screen 1024 wide, a right value of 1023 passes
        // and 1024 does not.
        return x >= 0 && y >= 0 && x < screenSize.width() && y < screenSize.height();
    };
    if (!inside(rc.left, rc.top) || !inside(rc.right, rc.bottom)) {
        return false;
    }
    // Both corners lie on the screen, so the sizes fit an int.
    out = QRect(rc.left, rc.top, static_cast<int>(rc.Width()), static_cast<int>(rc.Height()));
    return true;
}

void CMainFrame::ApplyPlacement(const QSize& screenSize) {
    QRect rc;
    if (PlacementFromFrameRect(m_settings.m_rcFrame, screenSize, rc)) {
        // setGeometry places the area inside the window's frame, and StoreRestoredRect saves
        // geometry(), which is the same area. Using frameGeometry() on one side only would shift
        // the window at every start.
        setGeometry(rc);
    } else {
        // Without a usable rectangle the window gets three quarters of the screen, 768 by 576 on
        // one of 1024 by 768, and its position is left to the system.
        resize(screenSize.width() * 3 / 4, screenSize.height() * 3 / 4);
    }
}

void CMainFrame::StoreRestoredRect() {
    const QRect rc = geometry();
    // The right edge is left plus width, one more than QRect::right() returns: left 10 and width
    // 300 give 310, so the difference is the width again. The sum is made in 64 bits and then
    // limited, so it cannot overflow.
    m_settings.m_rcFrame =
        Rect32{rc.left(), rc.top(), SaturateToInt32(int64_t{rc.left()} + rc.width()),
               SaturateToInt32(int64_t{rc.top()} + rc.height())};
}

void CMainFrame::resizeEvent(QResizeEvent* pEvent) {
    QMainWindow::resizeEvent(pEvent);
    // The flag is updated at every resize, but the rectangle below only in the normal state, so a
    // maximized window keeps its earlier size for when it is restored.
    m_settings.m_bMaximized = isMaximized() ? 1 : 0;
    if (!isMinimized() && !isMaximized() && !isFullScreen()) {
        StoreRestoredRect();
    }
}

void CMainFrame::moveEvent(QMoveEvent* pEvent) {
    QMainWindow::moveEvent(pEvent);
    // Only the restored rectangle is kept: a minimized or maximized window leaves it alone.
    if (!isMinimized() && !isMaximized() && !isFullScreen()) {
        StoreRestoredRect();
    }
}

void CMainFrame::changeEvent(QEvent* pEvent) {
    QMainWindow::changeEvent(pEvent);
    if (pEvent->type() == QEvent::WindowStateChange) {
        // Recorded here as well, since a change of state need not come with a resize.
        m_settings.m_bMaximized = isMaximized() ? 1 : 0;
    } else if (pEvent->type() == QEvent::ActivationChange && isActiveWindow()) {
        // The lock keys may have been pressed while another window was active, so the indicators
        // are read again without waiting for the timer.
        UpdateCommandUi();
    }
}

void CMainFrame::closeEvent(QCloseEvent* pEvent) {
    // Closing never asks to save what is shown.
    if (m_fnClearModified) {
        // When the callback is set it takes over completely; clearing the text document's own flag
        // is the fallback for a plain text view.
        m_fnClearModified();
    } else if (auto* pEdit = qobject_cast<QTextEdit*>(m_pView.data())) {
        pEdit->document()->setModified(false);
    }
    if (m_pHelpWindow) {
        // As a top-level window of its own, Help would stay open and could keep the application
        // running after the frame has closed.
        m_pHelpWindow->close();
    }
    pEvent->accept();
}

void CMainFrame::showEvent(QShowEvent* pEvent) {
    QMainWindow::showEvent(pEvent);
    // Complete from the first paint: menu texts, enabling and indicators without idle time.
    UpdateCommandUi();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* pEvent) {
    // Any kind of URL is accepted at this point; dropEvent keeps just the local files, so a
    // dropped web address opens nothing.
    if (pEvent->mimeData()->hasUrls()) {
        pEvent->acceptProposedAction();
    }
}

void CMainFrame::dropEvent(QDropEvent* pEvent) {
    QStringList lstPaths;
    for (const QUrl& url : pEvent->mimeData()->urls()) {
        if (url.isLocalFile()) {
            lstPaths.append(url.toLocalFile());
        }
    }
    pEvent->acceptProposedAction();
    OpenDroppedFiles(lstPaths);
}

void CMainFrame::OpenDroppedFiles(const QStringList& lstPaths) {
    if (lstPaths.isEmpty() || !m_fnOpenDocument) {
        return;
    }
    // The drag usually starts in another program, which would otherwise stay in front.
    activateWindow();
    m_fnOpenDocument(lstPaths.front());
}

bool CMainFrame::eventFilter(QObject* pWatched, QEvent* pEvent) {
    // CreateToolBar installs this filter on the buttons without a tip. Swallowing the event keeps
    // Qt from showing a tip made from the action's text.
    if (pEvent->type() == QEvent::ToolTip) {
        return true;
    }
    return QMainWindow::eventFilter(pWatched, pEvent);
}

void CMainFrame::OnInitMenu() {
    const QString strHelp = QString::fromLatin1(kHelpMenuText);
    const QString strTip = QString::fromLatin1(kTipMenuText);
    QMenu* pHelp = nullptr;
    for (QAction* pTop : menuBar()->actions()) {
        // The Help menu is found by its title text, so the title in the menu table and
        // kHelpMenuText must match exactly, access mark included.
        if (pTop->text() == strHelp && pTop->menu() != nullptr) {
            pHelp = pTop->menu();
        }
    }
    QAction* pTipAction = m_pCommands->Action(ID_TIP_OF_THE_DAY, strTip);
    if (pHelp != nullptr) {
        const QList<QAction*> items = pHelp->actions();
        // This runs each time a menu opens; finding the tip item already in front keeps it from
        // being inserted again.
        if (items.isEmpty() || items.front()->text() != strTip) {
            QAction* pFirst = items.isEmpty() ? nullptr : items.front();
            // The separator goes before the old first item and the tip before the separator, which
            // gives tip, separator, old items. In an empty menu both are simply appended.
            QAction* pSeparator = pHelp->insertSeparator(pFirst);
            pHelp->insertAction(pSeparator, pTipAction);
        }
        return;
    }
    // Reached when the bar has no Help menu. Once this one is added, the search above finds it by
    // its title, so later calls do not get here.
    if (!m_pOwnHelpMenu) {
        m_pOwnHelpMenu = new QMenu(strHelp, this);
        m_pOwnHelpMenu->addAction(pTipAction);
    }
    menuBar()->addMenu(m_pOwnHelpMenu);
}

// Paths are compared as given, apart from case: "C:\Data\A.txt" matches "c:\data\a.txt", but a
// relative path to the same file does not. Without a path source or a shown file the answer is no.
bool CMainFrame::ShowsFile(const QString& strFullPath) const {
    if (strFullPath.isEmpty() || !m_fnDocumentPath) {
        return false;
    }
    const QString strDocPath = m_fnDocumentPath();
    if (strDocPath.isEmpty()) {
        return false;
    }
    // Paths are Unicode here; a Windows-1252 comparison would equate unrelated non-Latin names.
    return strFullPath.compare(strDocPath, Qt::CaseInsensitive) == 0;
}

void CMainFrame::UpdateCommandUi() {
    UpdateCommandStates();
    UpdateLockIndicators();
}

void CMainFrame::UpdateCommandStates() {
    m_pCommands->UpdateAll();
}

void CMainFrame::UpdateLockIndicators() {
    KeyboardLocks locks;
    ReadKeyboardLocks(locks);
    auto show = [](QLabel* pPane, bool bOn) {
        const QString strText = bOn ? pPane->property("indicatorText").toString() : QString();
        // The timer comes by four times a second, so a pane is touched only when its text really
        // changes.
        if (pPane->text() != strText) {
            pPane->setText(strText);
        }
    };
    show(m_pCapsPane, locks.m_bCapsLock);
    show(m_pNumPane, locks.m_bNumLock);
}

void CMainFrame::SetMessageText(const QString& strText) {
    // A temporary message, such as a menu prompt, covers the pane, so it is removed before the new
    // text is set.
    statusBar()->clearMessage();
    m_pMessagePane->setText(strText);
    // Paints immediately; during long work the event loop is not running, and an ordinary update
    // would show the text too late.
    m_pMessagePane->repaint();
}

void CMainFrame::SetIdleMessage() {
    SetMessageText(QString::fromLatin1(kIdleMessage));
}

void CMainFrame::ShowMessageText(std::string_view text) {
    SetMessageText(AnsiToQString(text));
}

void CMainFrame::ShowIdleText() {
    SetIdleMessage();
}

QByteArray CMainFrame::SaveBarLayout() const {
    // saveState covers toolbars and dock widgets but not the status bar, so its visibility is
    // stored beside it. isVisibleTo gives the intended state even when the frame itself is hidden.
    return EncodeBarLayout(BarLayout{saveState(), statusBar()->isVisibleTo(this)});
}

void CMainFrame::RestoreBarLayout(const QByteArray& bytes) {
    BarLayout layout;
    // Bytes that cannot be decoded leave the current bars as they are.
    if (!DecodeBarLayout(bytes, layout)) {
        return;
    }
    // An empty window state skips the toolbar part alone; the status bar setting still applies.
    if (!layout.m_windowState.isEmpty()) {
        restoreState(layout.m_windowState);
    }
    statusBar()->setVisible(layout.m_bStatusBar);
}

void CMainFrame::ShowHelp(const QString& strPage) {
    if (!m_pHelpWindow) {
        // Made at first use and then kept, so closing Help just hides it and the next call shows
        // the same window. Without a parent it is not held in front of the frame; the destructor
        // deletes it.
        m_pHelpWindow = new CHelpWindow(nullptr);
        m_pHelpWindow->setWindowIcon(windowIcon());
    }
    // The member is declared as a plain QWidget pointer, but a CHelpWindow is the one thing stored
    // in it, which makes this cast valid. An empty page name leads to the contents.
    static_cast<CHelpWindow*>(m_pHelpWindow.data())->ShowPage(strPage);
}
