#pragma once

#include "docview/CChoiceBox.h"
#include "docview/FileNamePrompt.h"
#include "docview/ReportContext.h"
#include "formats/FileError.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

enum class MessageIcon;
class COrvane32View;
class CProgressFile;
class CWaitDlg;
class ProgressDisplay;
class QTemporaryDir;
class IndexEntry;

// The single document of the main window: whatever the report view shows, a report built on
// the fly or a file opened read-only. One object lives for the whole run; every report or
// file replaces its content.
class COrvane32Doc final : public QObject {
    Q_OBJECT

public:
    static constexpr const char* kAppName = "Orvane32";
    static constexpr const char* kFailedToOpen = "Failed to open document.";
    static constexpr const char* kCannotLoadType = "Can not load %1 files.";
    // The largest file opened: the text control lays out about 3 MB a second, and a file of
    // hundreds of megabytes would hold the window for minutes.
    static constexpr uint64_t kMaxDocumentBytes = uint64_t{16} << 20;
    static constexpr const char* kFileTooLarge =
        "%1 is too large to open.\nOrvane32 opens files of up to 16 MB.";
    static constexpr const char* kMailUnavailable = "Unable to load mail system support.";
    static constexpr const char* kMailFailed = "Send Mail failed to send message.";
    static constexpr const char* kUntitled = "Untitled";
    // The document's class id: objects of this class hold the program's own text.
    static constexpr const char* kClassId = "{23FDCC30-CCA3-3014-92E7-002A00324959}";
    static constexpr const char* kFailedToSave = "Failed to save document.";
    static constexpr const char* kWord6Warning =
        "This document was created by Word 6.0. Orvane32 does not support all of the features "
        "provided by Word 6.0. Therefore, you may lose information by saving this file as a Word "
        "file with the same name.";
    static constexpr const char* kWord6Buttons = "&Save\nSave &As...\nCancel";
    static constexpr const char* kCannotSaveFormat =
        "Can not save this file in its current format.  Do you wish to save this file in a "
        "different format?";
    static constexpr const char* kTextOnlyWarning =
        "You are about to save the document in Text-Only format, which will remove all "
        "formatting. Save %1 as";
    static constexpr const char* kTextOnlyButtons =
        "&Word 6.0 Document\n&Rich Text Document\n&Text Document\nCancel";
    // Help contexts of the text-only warning's buttons.
    static constexpr uint32_t kTextOnlyHelp[4] = {1017, 1009, 1008, 0};

    // Starts a program with arguments, never through a shell; true when it started.
    using Launcher = std::function<bool(const QString& program, const QStringList& arguments)>;

    explicit COrvane32Doc(const ReportContext& context, QObject* parent = nullptr);
    ~COrvane32Doc() override;
    COrvane32Doc(const COrvane32Doc&) = delete;
    COrvane32Doc& operator=(const COrvane32Doc&) = delete;

    const ReportContext& Context() const { return m_context; }

    // The report view; the view attaches itself when it is made.
    COrvane32View* GetView() const { return m_pView; }
    void AttachView(COrvane32View* view);
    void DetachView(COrvane32View* view);

    // The frame's status bar for file progress and the view's formatting message; may be null.
    void SetStatusDisplay(ProgressDisplay* display) { m_pStatusDisplay = display; }
    ProgressDisplay* GetStatusDisplay() const { return m_pStatusDisplay; }

    // The report operations. The entry must come from the index.
    void ShowMineralReport(const IndexEntry& entry);
    // `text` is the search text as typed, in Windows-1252.
    void ShowLocalitySearchReport(std::string_view text);
    void ShowLastReport();
    // Back, Forward and a History item over every report of the session; nothing happens
    // when there is no report that way.
    void ShowReportBack();
    void ShowReportForward();
    void ShowReportFromTrail(size_t nIndex);

    // A new, empty document of the start-up type.
    bool OnNewDocument();
    // Opens a file read-only (a relative path is taken from the current folder); false, after
    // a message, when it cannot be read. The former content stays then.
    bool OnOpenDocument(const std::filesystem::path& path);
    // Before the main window closes: closing never asks to save what is shown.
    void PreCloseFrame();
    // Mails what is shown as an attachment through the desktop's mail client.
    void OnFileSendMail();

    // Save: to the file shown when it is the user's own and may be written, else as Save As,
    // so files of the database folder are never written over.
    bool OnFileSave();
    bool OnFileSaveAs();
    // Saves under `path`, or asks for a name and type when there is none or the type cannot
    // be written. `replace`: the document takes the new name and type; otherwise a copy is
    // saved and the document stays as it was. False when cancelled or failed; the type is
    // then as before and any file on disk untouched.
    bool DoSave(const std::optional<std::string>& path, bool replace);
    // Writes the document to `path` as the current type, replacing the file only once all of
    // it is written; false, after the message, when that fails.
    bool OnSaveDocument(const std::string& path);

    void ChangeDocType(int type, bool keepOptions);
    // The group of per-type options a type uses.
    int OptionsTypeFor(int type) const;
    void StoreTypeLayout(int type);
    void ApplyTypeLayout(int type);

    int GetCurrentType() const { return m_nCurrentType; }
    int GetLocalityMatches() const { return m_nLocalityMatches; }
    bool IsRichText() const { return m_bRTF; }
    bool IsEmbedded() const { return false; }
    bool IsInPlaceActive() const { return false; }

    // Windows-1252 bytes; the frame shows "<title> - Orvane32".
    const std::string& GetTitle() const { return m_strTitle; }
    void SetTitle(std::string title);
    // Full path of the file shown, empty for a report.
    const std::string& GetPathName() const { return m_strPathName; }

    bool IsModified() const;
    void SetModifiedFlag(bool modified);

    // The wait dialog of the report operation running now, or null.
    CWaitDlg* GetActiveWaitDialog() const { return m_pActiveWaitDlg; }
    void SetLauncher(Launcher launcher) { m_launcher = std::move(launcher); }
    // Why mail cannot be sent now, empty when it can; asked before the mail helper starts.
    void SetMailCheck(std::function<QString()> check) { m_mailCheck = std::move(check); }

    // The whole text in the document's own form: rich text, or plain text for a text file.
    std::string SaveToBytes() const;
    // How the save path's dialogs and questions are run; tests script them.
    void SetDialogRun(DialogRun run) { m_dialogRun = std::move(run); }
    const DialogRun& GetDialogRun() const { return m_dialogRun; }
    // The application's file-dialog memory; the document keeps its own until given one.
    void SetFileDialogState(FileDialogState* state) { m_pFileDialogs = state; }
    FileDialogState& FileDialogs() { return m_pFileDialogs ? *m_pFileDialogs : m_ownFileDialogs; }
    // Sees every file the document opens, before it is used; tests inject faults with it.
    void SetOpenedFileHook(std::function<void(CProgressFile&)> hook) {
        m_openedFileHook = std::move(hook);
    }
    // The folder the database is read from; the document never saves over a file in it
    // unasked. The current folder at construction.
    void SetDatabaseFolder(const std::string& folder);

signals:
    void titleChanged(const QString& title);
    // A report is on show and the history and current entry are up to date, so what the
    // commands would show next can be worked out.
    void reportShown();
    // The frame captures or applies its bar layout for a group of document types.
    void barStateStoreRequested(int optionsType);
    void barStateRestoreRequested(int optionsType);
    // The document now shows the file it was saved to (a local path).
    void savedAs(const QString& path);

private:
    class WaitDialogScope;

    // The framework's new-document step: empties the text, forgets the path, not modified;
    // the document type stays.
    void ResetForReport();
    void DeleteContents();
    std::unique_ptr<CProgressFile> GetFile(const std::string& path, unsigned flags,
                                           FileError* error);
    // The file object that carries a type's bytes, or null when this program has none for it.
    std::unique_ptr<CProgressFile> MakeFileFor(int type);
    bool WriteContents(CProgressFile& file, FileError& error);
    bool MayWriteInPlace(const std::string& path) const;
    void SetPathName(const std::string& path);
    QWidget* DialogParent() const;
    int RunDialog(QDialog& dialog) const;
    bool ReadContents(CProgressFile& file, FileError& error);
    void ReportSaveLoadException(const std::string& path, const FileError& error, bool saving,
                                 std::string_view defaultMessage);
    void ShowMessage(std::string_view text, MessageIcon icon);
    // Shows the stored report that `step` makes current, titled `title`, as Show Last Report.
    void ShowStoredReport(const std::string& title, const std::function<bool()>& step);

    ReportContext m_context;
    QPointer<COrvane32View> m_pView;
    ProgressDisplay* m_pStatusDisplay = nullptr;
    CWaitDlg* m_pActiveWaitDlg = nullptr;
    Launcher m_launcher;
    std::function<QString()> m_mailCheck;
    std::unique_ptr<QTemporaryDir> m_pMailDir;
    DialogRun m_dialogRun;
    FileDialogState m_ownFileDialogs;
    FileDialogState* m_pFileDialogs = nullptr;
    std::function<void(CProgressFile&)> m_openedFileHook;
    std::string m_strDatabaseFolder;

    int m_nCurrentType = -1;
    int m_nIncomingType = -1;
    int m_nLocalityMatches = 0;
    bool m_bRTF = true;
    std::string m_strTitle;
    std::string m_strPathName;
};
