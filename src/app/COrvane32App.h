#pragma once

#include "COrvane32CmdLine.h"
#include "DocTypeOptionsSettings.h"
#include "PrintSystemPreload.h"
#include "RecentFileList.h"

#include "database/DatabaseFolder.h"
#include "database/MineralIndex.h"
#include "docview/DocTypeOptions.h"
#include "docview/DocumentStartOptions.h"
#include "docview/FileNamePrompt.h"
#include "docview/PrinterSelection.h"
#include "docview/ReportMessageBox.h"
#include "formats/ConverterFolder.h"
#include "formats/DocTypeTable.h"
#include "platform/AppSettings.h"
#include "platform/Measurement.h"
#include "reports/ReportHistory.h"
#include "sheet/DialogRunner.h"
#include "sheet/UserMessages.h"

#include <QObject>
#include <QString>

#include <filesystem>
#include <functional>
#include <memory>

class CLoadingDialog;
class QDialog;
class CMainFrame;
class COrvane32Doc;
class COrvane32View;
class IndexLoadProgress;
class InstanceServer;
struct PrintContext;
class QtSettingsStore;
class FileCommands;
class ReportCommands;
class ReportsSheetController;
class ReportsSheetTarget;
class SettingsStore;
class ShellRegistrationTask;
class ViewCommands;

// The application object: owns the index, the settings, the report history and the per-type
// options, runs start-up and shutdown, and creates the document, its frame and view.
class COrvane32App final : public QObject {
    Q_OBJECT
public:
    // Where a run keeps its files; tests point them at temporary folders.
    struct Environment {
        QString m_strSettingsPath;   // the INI file
        QString m_strInstanceFolder; // the folder of the running copies' sockets
        QString m_strClassStorePath; // the class store the shell registration writes
        bool m_bShowTipAtStartup = true;
    };
    static Environment DefaultEnvironment();

    explicit COrvane32App(Environment environment = DefaultEnvironment());
    ~COrvane32App() override;
    COrvane32App(const COrvane32App&) = delete;
    COrvane32App& operator=(const COrvane32App&) = delete;

    // Called by the start-up before the first window or text, for what must be ready by then.
    void SetBeforeFirstText(std::function<void()> beforeFirstText) {
        m_beforeFirstText = std::move(beforeFirstText);
    }

    // The start-up sequence; false ends the run (another copy shows the file, or no window).
    bool InitInstance(const QStringList& lstArgs);
    // The shutdown sequence: settings are written back. Non-zero when the print form of the
    // command line printed nothing.
    int ExitInstance();

    void ReloadIndex(IndexLoadProgress* pProgress);
    // File New during start-up: a new empty document of the start-up type.
    void OnFileNew();
    // Opens a file as the document (dropped files, articles, the start-up article).
    bool OpenDocumentFile(const QString& strPath);
    // The same for a path in the file system's own encoding.
    bool OpenDocumentPath(const std::filesystem::path& path);
    // Linux sends no message when the default printer changes; the program looks each time
    // it becomes active again and tells the view as the system's "windows" settings change.
    void CheckDefaultPrinter();
    // Tells every view that the printer selection may have changed.
    void BroadcastPrinterChange(bool bRefresh);

    void LoadSettings(const SettingsStore& store, const QSize& screenSize);
    void SaveSettings(SettingsStore& store);

    MineralIndex& Index() { return m_index; }
    ReportHistory& History() { return m_history; }
    AppSettings& Settings() { return m_settings; }
    const COrvane32CmdLine& CmdInfo() const { return m_cmdInfo; }
    DocumentStartOptions& StartOptions() { return m_startOptions; }
    DocTypeOptionsSet& TypeOptions() { return m_typeOptions; }
    RecentFileList& RecentFiles() { return m_recentFiles; }
    CMainFrame* MainFrame() const { return m_pFrame.get(); }
    COrvane32Doc* Document() const { return m_pDoc.get(); }
    ReportCommands* Reports() const { return m_pReportCommands.get(); }
    InstanceServer* Server() const { return m_pInstanceServer.get(); }
    ShellRegistrationTask* ShellRegistration() const { return m_pShellRegistration.get(); }
    ReportsSheetController* Sheet() const { return m_pSheet.get(); }
    QtSettingsStore* Store() const { return m_pStore.get(); }
    bool WasSplashShown() const { return m_bSplashShown; }
    int LastSplashPosition() const { return m_nLastSplashPosition; }
    PrinterSelection& Printer() { return m_printer; }
    const MeasureUnitTable& Units() const { return m_units; }
    // Tests drive the print and page-setup dialogs through this; by default they are modal.
    void SetPrintDialogRunner(std::function<int(QDialog&)> runner);

    static constexpr const char* kStartupArticle = DatabaseFolder::kIntroductionPath;

signals:
    // "Orvane32PrinterChanged": every report view listens.
    void PrinterChanged();

private:
    bool CreateMainWindow();
    void WireFrame();
    int DetectStartupType() const;
    // The print form of the command line: the named file to the printer, then the run ends.
    void PrintNamedFile();
    // Writes the settings file; a failure is told to the user once a run.
    void SyncSettings();

    Environment m_env;
    COrvane32CmdLine m_cmdInfo;
    MineralIndex m_index;
    ReportHistory m_history;
    AppSettings m_settings;
    DocTypeOptionsSet m_typeOptions;
    ConverterFolder m_converters;
    DocTypeTable m_docTypes;
    DocumentStartOptions m_startOptions;
    ReportMessageBox m_messages;
    MessageBoxMessages m_userMessages;
    ExecDialogRunner m_dialogRunner;
    RecentFileList m_recentFiles;
    DocTypeOptionsSettings m_typeOptionsSettings;
    // Loads while the start-up runs up to the printer selection (step 8).
    PrintSystemPreload m_printSystem;
    std::function<void()> m_beforeFirstText;
    PrinterSelection m_printer{PrinterSelection::AskLater{}};
    MeasureUnitTable m_units;
    std::unique_ptr<PrintContext> m_pPrintContext;
    QString m_strLastDefaultPrinter;

    bool m_bStarted = false;
    bool m_bSettingsLoaded = false;
    bool m_bToldSettingsUnsaved = false;
    bool m_bSplashShown = false;
    bool m_bPrintFailed = false;
    int m_nLastSplashPosition = -1;
    // The open list's remembered position and the folder saved to last.
    FileDialogState m_fileDialogs;

    std::unique_ptr<QtSettingsStore> m_pStore;
    std::unique_ptr<COrvane32Doc> m_pDoc;
    std::unique_ptr<CMainFrame> m_pFrame;
    std::unique_ptr<ReportCommands> m_pReportCommands;
    std::unique_ptr<ViewCommands> m_pViewCommands;
    std::unique_ptr<FileCommands> m_pFileCommands;
    std::unique_ptr<InstanceServer> m_pInstanceServer;
    std::unique_ptr<ShellRegistrationTask> m_pShellRegistration;
    std::unique_ptr<ReportsSheetController> m_pSheet;
    std::unique_ptr<ReportsSheetTarget> m_pSheetTarget;
};
