#include "COrvane32App.h"

#include "CLoadingDialog.h"
#include "CTipOfDayDialog.h"
#include "InstanceClient.h"
#include "InstanceFolder.h"
#include "InstanceServer.h"
#include "QtSettingsStore.h"
#include "ShellRegistration.h"
#include "ShellRegistrationTask.h"
#include "ShowWindowNow.h"

#include "docview/AnsiQString.h"
#include "docview/COrvane32Doc.h"
#include "docview/COrvane32View.h"
#include "docview/PrintContext.h"
#include "docview/ReportContext.h"
#include "formats/DetectDocType.h"
#include "frame/ApplicationStyle.h"
#include "frame/CMainFrame.h"
#include "frame/CommandTableRouter.h"
#include "frame/DocumentSheetTarget.h"
#include "frame/FileCommands.h"
#include "frame/ReportCommands.h"
#include "frame/ViewCommands.h"
#include "sheet/ReportsSheetController.h"

#include "ShippedDatabaseCounts.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

#include <cmath>

namespace {
QSize PrimaryScreenSize() {
    const QScreen* pScreen = QGuiApplication::primaryScreen();
    return pScreen != nullptr ? pScreen->geometry().size() : QSize(1024, 768);
}

// How long the tip of the day waits for the window system to show the main window.
constexpr int kMaxFirstPaintWaitMs = 500;

std::string ToLocalPath(const QString& strPath) {
    return QFile::encodeName(strPath).toStdString();
}
} // namespace

COrvane32App::Environment COrvane32App::DefaultEnvironment() {
    Environment env;
    env.m_strSettingsPath = QtSettingsStore::DefaultPath();
    env.m_strInstanceFolder = InstanceFolder::DefaultPath();
    env.m_strClassStorePath = ClassStore::DefaultPath();
    return env;
}

COrvane32App::COrvane32App(Environment environment)
    : m_env(std::move(environment)), m_converters(ConverterFolder::ProgramConverterFolder()),
      m_docTypes([this](std::string_view name) { return m_converters.IsPresent(name); }),
      m_pPrintContext(std::make_unique<PrintContext>(
          PrintContext{m_printer, m_units, m_recentFiles.m_nPreviewPages,
                       [this](bool bRefresh) { BroadcastPrinterChange(bRefresh); }, nullptr})) {
    m_docTypes.SetConverters(&m_converters);
}

COrvane32App::~COrvane32App() {
    // The view and frame go before the document they point into; the index goes last.
    m_pInstanceServer.reset();
    m_pSheet.reset();
    m_pSheetTarget.reset();
    m_pReportCommands.reset();
    m_pViewCommands.reset();
    m_pFileCommands.reset();
    m_pFrame.reset();
    m_pDoc.reset();
    m_index.Clear();
}

void COrvane32App::LoadSettings(const SettingsStore& store, const QSize& screenSize) {
    SettingsDefaults defaults;
    defaults.m_nNumberOfLocalities = kShippedNumberOfLocalities;
    defaults.m_nNumberOfIMAEntries = kShippedNumberOfIMAEntries;
    defaults.m_nNumberOfSynonyms = kShippedNumberOfSynonyms;
    defaults.m_bUsMeasurement = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
    m_settings.Load(store, defaults, screenSize.width(), screenSize.height());
    m_typeOptionsSettings.Load(store, m_typeOptions);
    m_recentFiles.Load(store);
    m_bSettingsLoaded = true;
}

void COrvane32App::SaveSettings(SettingsStore& store) {
    if (m_pDoc && m_pDoc->GetView() != nullptr) {
        m_settings.m_nZoom = static_cast<int>(std::lround(m_pDoc->GetView()->Zoom() * 100));
    }
    m_settings.Save(store);
    m_typeOptionsSettings.Save(store, m_typeOptions);
    m_recentFiles.Save(store);
}

void COrvane32App::ReloadIndex(IndexLoadProgress* pProgress) {
    m_history.ResetEntryPointers();
    m_index.Reload(pProgress);
}

int COrvane32App::DetectStartupType() const {
    if (m_cmdInfo.m_bTextFlag) {
        return kDocTypeText;
    }
    if (!m_cmdInfo.m_strFileName.isEmpty()) {
        FileError error;
        const int nType = DetectDocType(ToLocalPath(m_cmdInfo.m_strFileName), error, &m_converters);
        return nType < 0 ? kDocTypeWord6 : nType;
    }
    return kDocTypeWord6;
}

void COrvane32App::OnFileNew() {
    m_startOptions.m_nStartDocType = m_bStarted ? kDocTypeWord6 : DetectStartupType();
    if (!m_pFrame && !CreateMainWindow()) {
        return;
    }
    m_pDoc->OnNewDocument();
}

bool COrvane32App::CreateMainWindow() {
    const ReportContext context{m_index,    m_history,     m_settings,    m_messages,
                                m_docTypes, m_typeOptions, m_startOptions};
    m_pDoc = std::make_unique<COrvane32Doc>(context);
    m_pFrame = std::make_unique<CMainFrame>(m_settings);
    auto* pView = new COrvane32View(*m_pDoc, m_pFrame.get());
    m_pFrame->SetClientView(pView);
    m_pDoc->SetStatusDisplay(m_pFrame.get());
    WireFrame();
    return true;
}

void COrvane32App::WireFrame() {
    CMainFrame& frame = *m_pFrame;
    COrvane32Doc& doc = *m_pDoc;
    frame.SetDocumentPathSource(
        [this] { return QString::fromStdString(m_pDoc ? m_pDoc->GetPathName() : std::string()); });
    frame.SetOpenDocument([this](const QString& strPath) { OpenDocumentFile(strPath); });
    frame.SetClearModified([this] {
        if (m_pDoc) {
            m_pDoc->PreCloseFrame();
        }
    });
    connect(&doc, &COrvane32Doc::titleChanged, &frame, &CMainFrame::SetDocumentTitle);
    connect(&doc, &COrvane32Doc::reportShown, &frame, &CMainFrame::UpdateCommandStates);
    frame.SetDocumentTitle(AnsiToQString(doc.GetTitle()));
    connect(&doc, &COrvane32Doc::barStateStoreRequested, &frame, [this](int nType) {
        const QByteArray layout = m_pFrame->SaveBarLayout();
        m_typeOptions.GetDocTypeOptions(nType).m_barState.assign(layout.begin(), layout.end());
    });
    connect(&doc, &COrvane32Doc::barStateRestoreRequested, &frame, [this](int nType) {
        const auto& state = m_typeOptions.GetDocTypeOptions(nType).m_barState;
        m_pFrame->RestoreBarLayout(QByteArray(reinterpret_cast<const char*>(state.data()),
                                              static_cast<qsizetype>(state.size())));
    });

    m_pReportCommands = std::make_unique<ReportCommands>(
        frame.Commands(), m_index, m_history, [this] { return m_pDoc.get(); }, &frame);
    m_pReportCommands->Register();
    if (QMenu* pHistory = frame.HistoryMenu()) {
        connect(pHistory, &QMenu::aboutToShow, this,
                [this, pHistory] { m_pReportCommands->FillHistoryMenu(*pHistory); });
    }

    if (COrvane32View* pView = doc.GetView()) {
        pView->SetAutoWordSelection(m_settings.m_nWordSel != 0);
        pView->SetZoom(m_settings.m_nZoom / 100.0);
        pView->SetPrintContext(m_pPrintContext.get());
        connect(this, &COrvane32App::PrinterChanged, pView, &COrvane32View::OnPrinterChanged);
        pView->OnPrinterChanged();
        pView->SetCommandRouter(&frame.Router());
        m_pViewCommands = std::make_unique<ViewCommands>(frame.Commands(), *pView);
        m_pViewCommands->Register();
    }
    m_pFileCommands =
        std::make_unique<FileCommands>(frame.Commands(), [this] { return m_pDoc.get(); });
    m_pFileCommands->SetHistory(&m_history);
    m_pFileCommands->SetOpenDocument(
        [this](const std::string& strPath) { return OpenDocumentPath(strPath); });
    m_pFileCommands->Register();
    doc.SetFileDialogState(&m_fileDialogs);
    connect(&doc, &COrvane32Doc::savedAs, this, [this](const QString& strPath) {
        m_recentFiles.Add(QFile::encodeName(strPath).toStdString());
        if (m_pFrame) {
            m_pFrame->UpdateCommandStates();
        }
    });
    frame.SetTipOfTheDay([this] {
        if (m_pStore) {
            ShowTipOfTheDay(*m_pStore, m_userMessages, m_dialogRunner);
            SyncSettings();
        }
    });

    m_pSheet = std::make_unique<ReportsSheetController>(
        m_index, m_settings, [this] { ReloadIndex(nullptr); }, m_userMessages, m_dialogRunner);
    m_pSheet->SetOwnerWindow(&frame);
    m_pSheetTarget = std::make_unique<DocumentSheetTarget>(
        doc, [this](const std::filesystem::path& path) { OpenDocumentPath(path); });
    frame.SetReportsSheet(
        [this](int nStartPage) { m_pSheet->ShowReportsSheet(nStartPage, m_pSheetTarget.get()); });
}

bool COrvane32App::OpenDocumentFile(const QString& strPath) {
    return OpenDocumentPath(ToLocalPath(strPath));
}

bool COrvane32App::OpenDocumentPath(const std::filesystem::path& path) {
    if (!m_pDoc) {
        return false;
    }
    const bool bOpened = m_pDoc->OnOpenDocument(path);
    if (bOpened) {
        m_recentFiles.Add(m_pDoc->GetPathName());
    }
    if (m_pFrame) {
        m_pFrame->UpdateCommandStates();
    }
    return bOpened;
}

void COrvane32App::BroadcastPrinterChange(bool bRefresh) {
    if (bRefresh) {
        m_printer.Refresh();
    }
    emit PrinterChanged();
}

void COrvane32App::CheckDefaultPrinter() {
    const QString strDefault = PrinterSelection::DefaultPrinterName();
    if (strDefault == m_strLastDefaultPrinter) {
        return;
    }
    m_strLastDefaultPrinter = strDefault;
    if (COrvane32View* pView = m_pDoc ? m_pDoc->GetView() : nullptr) {
        pView->OnSettingChange(QStringLiteral("windows"));
    }
}

void COrvane32App::SetPrintDialogRunner(std::function<int(QDialog&)> runner) {
    m_pPrintContext->m_fnRunDialog = std::move(runner);
}

void COrvane32App::PrintNamedFile() {
    m_bPrintFailed = true;
    if (!OpenDocumentFile(m_cmdInfo.m_strFileName)) {
        return;
    }
    COrvane32View* pView = m_pDoc->GetView();
    m_bPrintFailed = pView == nullptr || !pView->OnFilePrintDirect();
}

bool COrvane32App::InitInstance(const QStringList& lstArgs) {
    // 1. The command line.
    m_cmdInfo.Parse(lstArgs);

    // 2. A running copy that already shows the named file takes over; this start ends. A
    // file to be printed is printed by this start.
    const bool bPrintOnly = m_cmdInfo.m_nShellCommand == COrvane32CmdLine::FilePrint;
    const bool bFolderSafe = InstanceFolder::Prepare(m_env.m_strInstanceFolder);
    if (bFolderSafe && !bPrintOnly &&
        InstanceClient::AnyRunningInstance(m_env.m_strInstanceFolder) &&
        InstanceClient::HandOverToRunningInstance(m_env.m_strInstanceFolder,
                                                  m_cmdInfo.m_strFileName)) {
        return false;
    }

    // The application's style, before its first widget.
    ApplicationStyle::Install();

    // 3, 4. The settings.
    m_pStore = std::make_unique<QtSettingsStore>(m_env.m_strSettingsPath);
    LoadSettings(*m_pStore, PrimaryScreenSize());

    // 6. The splash and the window's show state.
    if (m_beforeFirstText) {
        m_beforeFirstText();
    }
    bool bMaximized = false;
    if (!m_cmdInfo.m_bRunEmbedded && m_settings.m_bMaximized != 0) {
        bMaximized = true;
    }
    std::unique_ptr<CLoadingDialog> pSplash;
    if (m_cmdInfo.m_bShowSplash && !bPrintOnly) {
        pSplash = std::make_unique<CLoadingDialog>();
        pSplash->ShowAndPaint();
        m_bSplashShown = true;
    }

    // 7. The unit margins are shown in.
    m_units.SetCurrentUnit(m_settings.m_nUnits);

    // 8. A queue named by the print-to form serves this run; nothing is printed. A CUPS queue
    // is chosen by its name alone: the driver and port of the form have nothing to select.
    m_printSystem.Wait();
    bool bSelected = false;
    if (m_cmdInfo.HasPrinterSelection()) {
        bSelected = m_printer.SelectByName(m_cmdInfo.m_strPrinterName);
        if (!bSelected) {
            qWarning("orvane32: there is no printer named \"%s\"; the default printer is used",
                     qUtf8Printable(m_cmdInfo.m_strPrinterName));
        }
    }
    BroadcastPrinterChange(!bSelected);
    // A selection that follows the default has just asked the print server for it.
    m_strLastDefaultPrinter = m_printer.FollowsDefault() ? m_printer.PrinterName()
                                                         : PrinterSelection::DefaultPrinterName();
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState nState) {
                if (nState == Qt::ApplicationActive) {
                    CheckDefaultPrinter();
                }
            });

    // 14. The index, with progress on the splash.
    ReloadIndex(pSplash.get());
    if (pSplash) {
        pSplash->Finish();
        m_nLastSplashPosition = pSplash->ProgressBar()->value();
    }

    // 15. The start-up document with its frame and view.
    m_startOptions.m_bTextFlag = m_cmdInfo.m_bTextFlag;
    m_bStarted = false;
    OnFileNew();
    m_bStarted = true;

    // 16, 17.
    pSplash.reset();
    if (!m_pFrame) {
        return false;
    }
    if (bPrintOnly) {
        PrintNamedFile();
        return false;
    }

    // 18. The window shows with the remembered state.
    m_pFrame->ApplyPlacement(PrimaryScreenSize());
    if (bMaximized) {
        m_pFrame->showMaximized();
    } else {
        m_pFrame->show();
    }

    // The answering side of the single-instance question.
    if (bFolderSafe) {
        m_pInstanceServer = std::make_unique<InstanceServer>(
            [this](const QString& strPath) { return m_pFrame && m_pFrame->ShowsFile(strPath); },
            [this] {
                if (m_pFrame) {
                    if (m_pFrame->isMinimized()) {
                        m_pFrame->showNormal();
                    }
                    m_pFrame->raise();
                    m_pFrame->activateWindow();
                }
            });
        m_pInstanceServer->Listen(m_env.m_strInstanceFolder);
    }

    // 19. The file named on the command line, as the desktop entry promises; the
    // introduction when there is none or it cannot be opened (the document has said why).
    if (m_cmdInfo.m_strFileName.isEmpty() || !OpenDocumentFile(m_cmdInfo.m_strFileName)) {
        OpenDocumentFile(QString::fromLatin1(kStartupArticle));
    }

    // 21. The shell registration, on a thread of its own.
    if (!m_env.m_strClassStorePath.isEmpty()) {
        m_pShellRegistration = std::make_unique<ShellRegistrationTask>(
            m_env.m_strClassStorePath, QCoreApplication::applicationFilePath());
    }

    // 22. The tip of the day, unless started for embedding or automation. The window shows
    // with its article first: built and painted together, both would wait for the other.
    if (m_env.m_bShowTipAtStartup && m_cmdInfo.m_bShowSplash) {
        ShowWindowNow(*m_pFrame, kMaxFirstPaintWaitMs);
        ShowTipAtStartup(*m_pStore, m_userMessages, m_dialogRunner);
        SyncSettings();
    }
    // Without a window manager no one activates the new window, nor gives the activation
    // back when the tip closes; the keys would reach no window.
    QTimer::singleShot(0, m_pFrame.get(), [this] {
        if (m_pFrame && m_pFrame->isVisible() && QApplication::activeWindow() == nullptr) {
            m_pFrame->activateWindow();
        }
    });
    return true;
}

void COrvane32App::SyncSettings() {
    if (m_pStore->Sync() || m_bToldSettingsUnsaved) {
        return;
    }
    // Once a run: the next attempt most likely fails the same way.
    m_bToldSettingsUnsaved = true;
    m_userMessages.Show(m_pFrame.get(),
                        QStringLiteral("Orvane32 could not save its settings to %1: %2.\n"
                                       "The settings saved before are kept.")
                            .arg(m_pStore->FilePath(), m_pStore->LastError()),
                        QString::fromLatin1(kAppMessageCaption), QMessageBox::Warning);
}

int COrvane32App::ExitInstance() {
    // The Reports sheet's pages go first.
    m_pSheet.reset();
    // A start that handed over never read the settings: writing them would put defaults
    // over the running copy's values.
    if (m_bSettingsLoaded && m_pStore) {
        SaveSettings(*m_pStore);
        SyncSettings();
    }
    m_pInstanceServer.reset();
    // The registration ends before the program does, or is left to end with it.
    m_pShellRegistration.reset();
    return m_bPrintFailed ? 1 : 0;
}
