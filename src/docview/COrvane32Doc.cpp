/*
 * Keeps a document's title, path, type and modified state, and shows reports in it, opens, saves
 * and mails it. The text itself lives in the attached view; without one, loaded text is dropped
 * and a save yields no bytes. Two types steer the flow: m_nIncomingType is set by opening and
 * picks the reader, m_nCurrentType is the type in use and picks the writer, and ChangeDocType
 * switches the latter. Reports pass through the history and are loaded into the view as rich text.
 * Saving runs from DoSave through OnSaveDocument to GetFile and WriteContents.
 */
#include "COrvane32Doc.h"

#include "database/IndexEntry.h"
#include "database/MineralIndex.h"
#include "docview/AnsiQString.h"
#include "docview/COrvane32View.h"
#include "docview/CWaitDlg.h"
#include "docview/DocTypeOptions.h"
#include "docview/DocumentStartOptions.h"
#include "docview/FileNamePrompt.h"
#include "docview/MailProgram.h"
#include "docview/ScopedWaitCursor.h"
#include "formats/CConversionFile.h"
#include "formats/CDosTextFile.h"
#include "formats/CProgressFile.h"
#include "formats/ConverterFolder.h"
#include "formats/DetectDocType.h"
#include "formats/DocTypeTable.h"
#include "formats/DocTypes.h"
#include "formats/FileErrorMessage.h"
#include "formats/OemCodePage.h"
#include "platform/AnsiCodec.h"
#include "reports/LocalitySearch.h"
#include "reports/LocalitySearchReport.h"
#include "reports/MineralReport.h"
#include "reports/ReportHistory.h"
#include "reports/ReportMessages.h"
#include "richtext/qt/RichTextOps.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>

#include <filesystem>
#include <strings.h>
#include <unistd.h>

namespace {

constexpr size_t kWriteChunk = 4096;

// Works on the text of the path alone, without following links: "/a/./b/../c" becomes "/a/c". On
// an error the path comes back as given.
std::string AbsolutePath(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    return ec ? path : full.lexically_normal().string();
}

} // namespace

// The wait dialog and wait cursor of one report operation: the dialog is up and painted
// before the build starts; both end on every way out.
class COrvane32Doc::WaitDialogScope final {
public:
    explicit WaitDialogScope(COrvane32Doc& doc) : m_doc(doc) {
        // The document borrows a pointer to this scope's own dialog, so the destructor has to
        // clear it before the dialog goes.
        m_doc.m_pActiveWaitDlg = &m_dialog;
        m_dialog.Create(m_doc.m_pView ? m_doc.m_pView->window() : nullptr);
    }
    ~WaitDialogScope() {
        m_cursor.Release();
        m_doc.m_pActiveWaitDlg = nullptr;
    }
    WaitDialogScope(const WaitDialogScope&) = delete;
    WaitDialogScope& operator=(const WaitDialogScope&) = delete;

    void CloseWindow() { m_dialog.CloseWindow(); }
    void EndCursor() { m_cursor.Release(); }

private:
    COrvane32Doc& m_doc;
    CWaitDlg m_dialog;
    ScopedWaitCursor m_cursor;
};

COrvane32Doc::COrvane32Doc(const ReportContext& context, QObject* parent)
    : QObject(parent), m_context(context),
      m_launcher([](const QString& program, const QStringList& arguments) {
          return QProcess::startDetached(program, arguments);
      }),
      m_mailCheck(MissingMailProgramReason) {
    std::error_code ec;
    // Until a caller sets another folder, the current directory counts as the database folder that
    // MayWriteInPlace protects.
    SetDatabaseFolder(std::filesystem::current_path(ec).string());
}

void COrvane32Doc::SetDatabaseFolder(const std::string& folder) {
    std::error_code ec;
    // Links are resolved here because MayWriteInPlace compares this folder, character by
    // character, with a target resolved the same way.
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(folder, ec);
    m_strDatabaseFolder = ec ? folder : canonical.string();
}

COrvane32Doc::~COrvane32Doc() = default;

void COrvane32Doc::AttachView(COrvane32View* view) {
    m_pView = view;
}

void COrvane32Doc::DetachView(COrvane32View* view) {
    // A view that detaches late, after another has been attached, must not take the newer one
    // away.
    if (m_pView == view) {
        m_pView = nullptr;
    }
}

void COrvane32Doc::SetTitle(std::string title) {
    m_strTitle = std::move(title);
    emit titleChanged(AnsiToQString(m_strTitle));
}

bool COrvane32Doc::IsModified() const {
    // The flag lives in the view's text document, so without a view the document counts as
    // unmodified and setting the flag does nothing.
    return m_pView && m_pView->document()->isModified();
}

void COrvane32Doc::SetModifiedFlag(bool modified) {
    if (m_pView) {
        m_pView->document()->setModified(modified);
    }
}

void COrvane32Doc::ShowMessage(std::string_view text, MessageIcon icon) {
    m_context.m_messages.Show(text, kAppName, icon);
}

void COrvane32Doc::ShowMineralReport(const IndexEntry& entry) {
    COrvane32View* view = GetView();
    WaitDialogScope wait(*this);
    MineralReport report(entry);
    ResetForReport();
    SetTitle(std::string(entry.GetName()));
    // The report calls back to close the wait window; the wait cursor stays until the scope ends.
    report.AppendBody([&wait] { wait.CloseWindow(); });
    // The history keeps the text packed; the view reads it as built.
    std::string rtf = report.Finish();
    // Recording comes before the load, which moves the text out of rtf and leaves nothing to
    // record.
    m_context.m_history.RecordMineralReport(entry, rtf, m_context.m_index);
    if (view != nullptr) {
        view->LoadReportIntoView(std::move(rtf));
    }
    m_context.m_history.SetCurrentEntry(&entry);
    emit reportShown();
}

void COrvane32Doc::ShowLocalitySearchReport(std::string_view searchText) {
    COrvane32View* view = GetView();
    WaitDialogScope wait(*this);
    if (searchText.empty()) {
        return;
    }
    LocalityMatches matches = SearchLocalities(searchText, m_context.m_messages);
    // Set even when nothing is found, so the count is then 0; an empty search returns earlier and
    // leaves the former count.
    m_nLocalityMatches = static_cast<int>(matches.size());
    if (matches.empty()) {
        // Window and cursor both go before the message box, which waits for the user.
        wait.CloseWindow();
        wait.EndCursor();
        ShowReportMessage(m_context.m_messages, kNoLocalitiesFound);
        return;
    }
    // Up to this point the report on show is untouched, so a search that finds nothing or a sort
    // that fails leaves it in place.
    if (!SortLocalityMatches(matches, m_context.m_messages)) {
        wait.CloseWindow();
        return;
    }
    LocalitySearchReport report;
    ResetForReport();
    SetTitle(std::string(searchText));
    report.AppendMatches(matches, m_context.m_index);
    matches.clear();
    wait.CloseWindow();
    std::string rtf = report.Finish();
    m_context.m_history.RecordLocalityReport(searchText, rtf, m_context.m_index);
    if (view != nullptr) {
        view->LoadReportIntoView(std::move(rtf));
    }
    // A locality report belongs to no single index entry, so the history's current entry is
    // cleared.
    m_context.m_history.SetCurrentEntry(nullptr);
    emit reportShown();
}

void COrvane32Doc::ShowLastReport() {
    COrvane32View* view = GetView();
    // Copied before the swap below, after which the previous report is the current one.
    const std::string title = m_context.m_history.GetPrevTitle();
    WaitDialogScope wait(*this);
    ResetForReport();
    SetTitle(title);
    wait.CloseWindow();
    m_context.m_history.SwapWithPrevious(m_context.m_index);
    if (view != nullptr) {
        view->LoadReportIntoView(m_context.m_history.UnpackCurReport());
    }
    emit reportShown();
}

void COrvane32Doc::ShowStoredReport(const std::string& title, const std::function<bool()>& step) {
    COrvane32View* view = GetView();
    WaitDialogScope wait(*this);
    ResetForReport();
    // The title is a reference that may point into the history; SetTitle takes its own copy before
    // step moves the history's position.
    SetTitle(title);
    wait.CloseWindow();
    step();
    if (view != nullptr) {
        // Must follow step, since the report unpacked is the one the history now holds as current.
        view->LoadReportIntoView(m_context.m_history.UnpackCurReport());
    }
    emit reportShown();
}

void COrvane32Doc::ShowReportBack() {
    ReportHistory& history = m_context.m_history;
    // A null title means there is no earlier report, and the document stays as it is.
    if (const std::string* title = history.TitleBack()) {
        ShowStoredReport(*title, [&] { return history.StepBack(m_context.m_index); });
    }
}

void COrvane32Doc::ShowReportForward() {
    ReportHistory& history = m_context.m_history;
    if (const std::string* title = history.TitleForward()) {
        ShowStoredReport(*title, [&] { return history.StepForward(m_context.m_index); });
    }
}

void COrvane32Doc::ShowReportFromTrail(size_t nIndex) {
    ReportHistory& history = m_context.m_history;
    // Skips an index past the end, and the report already on show. With 3 reports at position 1,
    // only 0 and 2 lead anywhere.
    if (nIndex < history.Trail().Size() && nIndex != history.Trail().Position()) {
        ShowStoredReport(history.Trail().At(nIndex).m_strTitle,
                         [&] { return history.StepTo(nIndex, m_context.m_index); });
    }
}

void COrvane32Doc::ResetForReport() {
    DeleteContents();
    // With no path, the next Save asks for a name instead of writing the report over the file that
    // was open.
    m_strPathName.clear();
    // Comes after the contents are deleted, so that the clearing itself does not count as a change
    // by the user.
    SetModifiedFlag(false);
}

void COrvane32Doc::DeleteContents() {
    if (m_pView) {
        m_pView->DeleteContents(IsTextDocType(m_nIncomingType));
    }
}

// With keepOptions only the type and m_bRTF change, which lets DoSave switch types for the length
// of a save. Without it the bar state and word wrap of the old type are stored and those of the
// new type applied. The same type is a no-op either way.
void COrvane32Doc::ChangeDocType(int type, bool keepOptions) {
    if (type == m_nCurrentType) {
        return;
    }
    m_bRTF = !IsTextDocType(type);
    if (keepOptions) {
        m_nCurrentType = type;
        return;
    }
    // Must run while m_nCurrentType is still the old type, or the present layout would be stored
    // under the new one.
    StoreTypeLayout(m_nCurrentType);
    m_nCurrentType = type;
    ApplyTypeLayout(m_nCurrentType);
}

// Some types share another's options: DOS text uses those of plain text, and an embedded document
// that is not active in place uses those of rich text.
int COrvane32Doc::OptionsTypeFor(int type) const {
    if (type == kDocTypeDosText) {
        return kDocTypeText;
    }
    if (type == kDocTypeEmbedded && !IsInPlaceActive()) {
        return kDocTypeRichText;
    }
    return type;
}

void COrvane32Doc::StoreTypeLayout(int type) {
    if (type == kDocTypeNone) {
        return;
    }
    const int mapped = OptionsTypeFor(type);
    if (m_pView) {
        emit barStateStoreRequested(mapped);
        m_context.m_typeOptions.GetDocTypeOptions(mapped).m_nWrap = m_pView->GetWordWrap();
    }
}

void COrvane32Doc::ApplyTypeLayout(int type) {
    if (type == kDocTypeNone) {
        return;
    }
    const int mapped = OptionsTypeFor(type);
    if (m_pView) {
        emit barStateRestoreRequested(mapped);
        const int wrap = m_context.m_typeOptions.GetDocTypeOptions(mapped).m_nWrap;
        // The text is wrapped anew only when the setting differs.
        if (wrap != m_pView->GetWordWrap()) {
            m_pView->SetWordWrap(wrap);
            m_pView->WrapChanged();
        }
    }
}

bool COrvane32Doc::OnNewDocument() {
    ResetForReport();
    SetTitle(kUntitled);
    // If the document already has this type, the call returns at once and the layout stays as it
    // is.
    ChangeDocType(IsEmbedded() ? kDocTypeEmbedded : m_context.m_startOptions.m_nStartDocType,
                  false);
    return true;
}

// Detects the type, checks that it can be read, opens the file and checks its size before the old
// contents are deleted. A failure in one of those steps therefore leaves the shown text, title and
// path alone; a failure while reading leaves an empty untitled document.
bool COrvane32Doc::OnOpenDocument(const std::filesystem::path& path) {
    // Messages name the file by its full path.
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(path, ec);
    const std::string fullPath = ec ? path.string() : full.lexically_normal().string();

    // The text flag skips detection, so even a rich text file is then read as plain text, and the
    // DOS text option is not consulted.
    if (m_context.m_startOptions.m_bTextFlag) {
        m_nIncomingType = kDocTypeText;
    } else {
        FileError error;
        int type = DetectDocType(fullPath, error, m_context.m_docTypes.Converters());
        if (type == kDocTypeNone) {
            ReportSaveLoadException(fullPath, error, false, kFailedToOpen);
            return false;
        }
        if (type == kDocTypeText && m_context.m_startOptions.m_bOpenAsDosText) {
            type = kDocTypeDosText;
        }
        m_nIncomingType = type;
    }
    if (!m_context.m_docTypes.CanRead(m_nIncomingType)) {
        ShowMessage(FormatMessage1(kCannotLoadType, DocTypeField(m_nIncomingType, 0)),
                    MessageIcon::Information);
        return false;
    }

    FileError error;
    std::unique_ptr<CProgressFile> file = GetFile(fullPath, CProgressFile::modeRead, &error);
    if (!file) {
        ReportSaveLoadException(fullPath, error, false, kFailedToOpen);
        return false;
    }
    // A file of exactly kMaxDocumentBytes is still accepted.
    if (file->GetLength() > kMaxDocumentBytes) {
        ShowMessage(FormatMessage1(kFileTooLarge, Utf8ToAnsi(fullPath)), MessageIcon::Warning);
        return false;
    }
    DeleteContents();
    SetModifiedFlag(true);
    if (!ReadContents(*file, error)) {
        // The file is closed before the message box goes up, so it is not held open while the user
        // reads.
        file.reset();
        ReportSaveLoadException(fullPath, error, false, kFailedToOpen);
        // What was shown is gone: the emptied document keeps no name that Save would write
        // it over.
        DeleteContents();
        SetModifiedFlag(false);
        m_strPathName.clear();
        SetTitle(kUntitled);
        return false;
    }
    file.reset();
    SetModifiedFlag(false);
    m_strPathName = fullPath;
    SetTitle(Utf8ToAnsi(std::filesystem::path(fullPath).filename().string()));
    if (m_pView) {
        m_pView->MakeReadOnly();
    }
    return true;
}

// The type alone decides the class: one with a converter in its table entry gets a conversion
// file, DOS text its own class, and the rest a plain progress file. Without a converter folder the
// library path is empty.
std::unique_ptr<CProgressFile> COrvane32Doc::MakeFileFor(int type) {
    const DocTypeEntry* entry = FindDocTypeEntry(type);
    if (entry != nullptr && entry->m_pszConverter != nullptr) {
        const ConverterFolder* converters = m_context.m_docTypes.Converters();
        return std::make_unique<CConversionFile>(
            converters != nullptr ? converters->LibraryPath(entry->m_pszConverter) : std::string(),
            m_pStatusDisplay);
    }
    if (type == kDocTypeDosText) {
        return std::make_unique<CDosTextFile>(m_pStatusDisplay);
    }
    return std::make_unique<CProgressFile>(m_pStatusDisplay);
}

std::unique_ptr<CProgressFile> COrvane32Doc::GetFile(const std::string& path, unsigned flags,
                                                     FileError* error) {
    // Saving opens with modeReadWrite and so uses the current type, while opening uses the
    // incoming one. A caller must set the matching member first: DoSave changes the type before
    // OnSaveDocument for this reason.
    const int type = (flags & CProgressFile::modeReadWrite) ? m_nCurrentType : m_nIncomingType;
    m_context.m_docTypes.CheckConverterFile(type);
    std::unique_ptr<CProgressFile> file = MakeFileFor(type);
    if (!file) {
        if (error != nullptr) {
            *error = FileErrorFromErrno(0, path);
        }
        return nullptr;
    }
    if (!file->Open(path, flags, error)) {
        return nullptr;
    }
    // The hook sees the file once it is open and before its progress length is set.
    if (m_openedFileHook) {
        m_openedFileHook(*file);
    }
    const bool writing = (flags & (CProgressFile::modeWrite | CProgressFile::modeReadWrite)) != 0;
    file->SetProgressLength(writing ? 0 : file->GetLength());
    return file;
}

bool COrvane32Doc::ReadContents(CProgressFile& file, FileError& error) {
    // Switched before the bytes are read, because m_bRTF chooses below between the rich text and
    // plain text loaders. A failed read does not switch it back.
    ChangeDocType(m_nIncomingType, false);
    std::string bytes;
    try {
        bytes = file.ReadAll();
    } catch (const FileException& e) {
        error = e.Error();
        return false;
    }
    if (m_pView) {
        if (m_bRTF) {
            m_pView->LoadRtfIntoFreshDocument(bytes);
        } else {
            LoadTextIntoDocument(*m_pView->document(), bytes);
        }
    }
    return true;
}

void COrvane32Doc::ReportSaveLoadException(const std::string& path, const FileError& error,
                                           bool saving, std::string_view defaultMessage) {
    const std::string ansiPath = Utf8ToAnsi(path);
    ShowMessage(FileErrorMessage(error, saving, ansiPath, defaultMessage), MessageIcon::Warning);
}

void COrvane32Doc::PreCloseFrame() {
    SetModifiedFlag(false);
    // Needs the view still attached: without one StoreTypeLayout stores nothing and the last wrap
    // setting is lost.
    StoreTypeLayout(m_nCurrentType);
}

std::string COrvane32Doc::SaveToBytes() const {
    if (!m_pView) {
        return {};
    }
    // Saved as built: the view's zoom and palette stay out of the file.
    const auto loaded = m_pView->LoadedLook();
    return m_bRTF ? SaveRtf(*m_pView->document()) : SaveText(*m_pView->document());
}

void COrvane32Doc::OnFileSendMail() {
    // Without a mail program the helper fails out of sight; say so here instead.
    if (const QString reason = m_mailCheck ? m_mailCheck() : QString(); !reason.isEmpty()) {
        ShowMessage(std::string(kMailUnavailable) + "\n\n" + QStringToAnsi(reason),
                    MessageIcon::Warning);
        return;
    }
    std::string name = m_strTitle;
    // A title with a dot is taken to have its extension already: "notes.v2" stays, while "Quartz"
    // gets the extension of the current type.
    if (name.find('.') == std::string::npos) {
        name += DocTypeExtension(m_nCurrentType);
    }
    // The title becomes a file name: no folder separators, never empty.
    for (char& c : name) {
        // A title such as "Au/Ag" becomes "Au_Ag"; as it stands it would name a file in a folder
        // "Au".
        if (c == '/' || c == '\0') {
            c = '_';
        }
    }
    if (name.empty() || name == "." || name == "..") {
        name = std::string(kUntitled) + DocTypeExtension(m_nCurrentType);
    }

    // The folder belongs to the document, not to this call, because the mail helper runs detached
    // and may read the attachment after the function has returned. Later mails reuse it, and one
    // with the same name overwrites the earlier file.
    if (!m_pMailDir) {
        m_pMailDir = std::make_unique<QTemporaryDir>();
    }
    if (!m_pMailDir->isValid()) {
        ShowMessage(kMailFailed, MessageIcon::Warning);
        return;
    }
    const QString filePath = QDir(m_pMailDir->path()).filePath(AnsiToQString(name));
    std::string bytes = SaveToBytes();
    // This file is written through QFile and not CDosTextFile, so the change to the OEM code page
    // has to be made here.
    if (m_nCurrentType == kDocTypeDosText) {
        AnsiToOemInPlace(bytes.data(), bytes.size());
    }
    QFile out(filePath);
    // A short write counts as a failure too, so a cut-off attachment is not sent.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        out.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size())) {
        ShowMessage(kMailFailed, MessageIcon::Warning);
        return;
    }
    // Closing flushes the data before the helper is started on the file.
    out.close();
    const QStringList arguments = {"--attach", filePath};
    if (!m_launcher || !m_launcher("xdg-email", arguments)) {
        ShowMessage(kMailUnavailable, MessageIcon::Warning);
    }
}

QWidget* COrvane32Doc::DialogParent() const {
    return m_pView ? m_pView->window() : nullptr;
}

int COrvane32Doc::RunDialog(QDialog& dialog) const {
    // A set m_dialogRun takes the place of exec(), so a dialog can be answered without being
    // shown.
    return m_dialogRun ? m_dialogRun(dialog) : dialog.exec();
}

// Tells whether Save may write to this path without asking for a name. Files below the database
// folder are refused even when the user could write them, and so is a path that cannot be
// resolved.
bool COrvane32Doc::MayWriteInPlace(const std::string& path) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target = fs::weakly_canonical(path, ec);
    if (ec) {
        return false;
    }
    const std::string folder = m_strDatabaseFolder;
    const std::string full = target.string();
    // The slash test keeps the match to whole folder names: with folder "/data/db",
    // "/data/db/a.rtf" is refused, but "/data/dbx/a.rtf" has an 'x' at that place and passes.
    if (!folder.empty() && full.size() > folder.size() &&
        full.compare(0, folder.size(), folder) == 0 && full[folder.size()] == '/') {
        return false;
    }
    // An existing file must itself be writable; for a new one the folder it would be created in
    // must be.
    if (fs::exists(target, ec)) {
        return ::access(full.c_str(), W_OK) == 0;
    }
    return ::access(target.parent_path().c_str(), W_OK) == 0;
}

bool COrvane32Doc::OnFileSave() {
    if (m_strPathName.empty() || !MayWriteInPlace(m_strPathName)) {
        return DoSave(std::nullopt, true);
    }
    return DoSave(m_strPathName, true);
}

bool COrvane32Doc::OnFileSaveAs() {
    return DoSave(std::nullopt, true);
}

// Without a path the user is asked for one. With replace the document takes over the new name and
// type; without it a copy is written and name, type and modified state stay as before. A cancelled
// or failed save puts the type back and returns false.
bool COrvane32Doc::DoSave(const std::optional<std::string>& path, bool replace) {
    const int rememberedType = m_nCurrentType;
    const bool rememberedModified = IsModified();
    DocTypeTable& types = m_context.m_docTypes;
    types.CheckConverterFiles();
    const QString appName = QString::fromLatin1(kAppName);

    bool saveAs = !path.has_value();
    if (!saveAs && !types.CanWrite(m_nCurrentType)) {
        if (m_nCurrentType == kDocTypeWinWord6) {
            const int choice = ChoiceBox(
                QString::fromLatin1(kWord6Warning), appName, QString::fromLatin1(kWord6Buttons),
                CChoiceBox::kIconQuestion, 1, 2, nullptr, DialogParent(), m_dialogRun);
            // The first answer writes the other Word type to the same path, the second goes on to
            // the file dialog, and anything else cancels.
            if (choice == 0) {
                ChangeDocType(kDocTypeWord6, true);
            } else if (choice == 1) {
                saveAs = true;
            } else {
                return false;
            }
        } else {
            QMessageBox question(QMessageBox::Question, appName,
                                 QString::fromLatin1(kCannotSaveFormat),
                                 QMessageBox::Yes | QMessageBox::No, DialogParent());
            if (RunDialog(question) != QMessageBox::Yes) {
                return false;
            }
            saveAs = true;
        }
    }

    // Asked when a save as text would lose formatting; embedded documents and documents without a
    // view are not asked.
    if (!IsEmbedded() && IsTextDocType(m_nCurrentType) && m_pView &&
        !m_pView->HasOnlyDefaultTextFormat()) {
        HelpPair help[5] = {{0, kTextOnlyHelp[0]},
                            {0, kTextOnlyHelp[1]},
                            {0, kTextOnlyHelp[2]},
                            {0, kTextOnlyHelp[3]},
                            {0, 0}};
        const std::string text = FormatMessage1(kTextOnlyWarning, m_strTitle);
        const int choice =
            ChoiceBox(AnsiToQString(text), appName, QString::fromLatin1(kTextOnlyButtons),
                      CChoiceBox::kIconQuestion, 0, 3, help, DialogParent(), m_dialogRun);
        // Answers 0 and 1 choose a format that keeps the formatting, and need a new name because
        // the old one belongs to a text file. Answer 2 goes on as text, and anything else cancels.
        if (choice == 0 || choice == 1) {
            ChangeDocType(choice == 0 ? kDocTypeWord6 : kDocTypeRichText, true);
            saveAs = true;
        } else if (choice != 2) {
            ChangeDocType(rememberedType, true);
            return false;
        }
    }

    std::string target = path.value_or(std::string());
    if (saveAs) {
        // Files of the database folder are offered by name only, so the dialog starts in the
        // user's own folder.
        std::string name = m_strPathName;
        if (!name.empty() && !MayWriteInPlace(name)) {
            name = std::filesystem::path(name).filename().string();
        }
        // The name offered carries the extension of the type the list starts on, so a file
        // read in one format is not replaced by another under its old name.
        int startType = types.DocTypeFromFilterIndex(
            InitialFilterPosition(types, FileDialogs(), false, m_nCurrentType) - 1, false);
        if (startType == kDocTypeNone) {
            startType = m_nCurrentType;
        }
        if (!name.empty() && startType != rememberedType) {
            std::filesystem::path renamed(name);
            const std::string extension = DocTypeExtension(startType);
            // The comparison ignores case, so "A.RTF" stays when the type's extension is ".rtf",
            // while "a.txt" becomes "a.rtf". A name without an extension is left alone.
            if (renamed.has_extension() &&
                ::strcasecmp(renamed.extension().c_str(), extension.c_str()) != 0) {
                renamed.replace_extension(extension);
                name = renamed.string();
            }
        }
        // Only Save As makes up a name from the title; Save Copy As starts with an empty one when
        // the document has no path.
        if (replace && name.empty()) {
            name = AnsiToUtf8(DefaultSaveName(m_strTitle, startType));
        }
        int type = m_nCurrentType;
        const QString title = QString::fromLatin1(replace ? "Save As" : "Save Copy As");
        if (!PromptFileName(DialogParent(), m_dialogRun, types, FileDialogs(), name, title, false,
                            &type) ||
            type == kDocTypeNone) {
            ChangeDocType(rememberedType, true);
            return false;
        }
        // Has to precede OnSaveDocument: the current type picks the file class in GetFile, and
        // m_bRTF picks the form of the bytes in SaveToBytes.
        ChangeDocType(type, true);
        target = name;
    }

    if (!OnSaveDocument(target)) {
        // Nothing was put in place, so there is no file of ours to delete.
        ChangeDocType(rememberedType, true);
        return false;
    }
    const int savedType = m_nCurrentType;
    // Going back first lets the next change see the type whose layout is on screen. For rich text
    // saved as text, the call with false then stores the rich text layout and applies the one for
    // text; straight from the saved type it would return at once and do neither.
    ChangeDocType(rememberedType, true);
    if (replace) {
        ChangeDocType(savedType, false);
        SetPathName(AbsolutePath(target));
    } else {
        // OnSaveDocument cleared the flag, but only a copy was written, so unsaved changes to the
        // document itself must count again.
        SetModifiedFlag(rememberedModified);
    }
    return true;
}

bool COrvane32Doc::OnSaveDocument(const std::string& path) {
    const std::string fullPath = AbsolutePath(path);
    // The wait cursor ends before any message about the failure.
    ScopedWaitCursor cursor;
    FileError error;
    std::unique_ptr<CProgressFile> file =
        GetFile(fullPath,
                CProgressFile::modeCreate | CProgressFile::modeReadWrite |
                    CProgressFile::modeReplaceOnCommit,
                &error);
    if (!file) {
        cursor.Release();
        ReportSaveLoadException(fullPath, error, true, kFailedToSave);
        return false;
    }
    // Commit runs only after every byte was written. The file was opened with modeReplaceOnCommit,
    // so a failed write does not replace what stood at the path.
    if (!WriteContents(*file, error) || !file->Commit(&error)) {
        // Given up before the message, as is the wait cursor, since the message box waits for the
        // user.
        file.reset();
        cursor.Release();
        ReportSaveLoadException(fullPath, error, true, kFailedToSave);
        return false;
    }
    file.reset();
    SetModifiedFlag(false);
    return true;
}

bool COrvane32Doc::WriteContents(CProgressFile& file, FileError& error) {
    // The whole document is turned into bytes before the first write.
    const std::string bytes = SaveToBytes();
    try {
        // The last piece is whatever remains: 10000 bytes go out as 4096, 4096 and 1808. An empty
        // document makes no write at all and still succeeds.
        for (size_t done = 0; done < bytes.size(); done += kWriteChunk) {
            file.Write(bytes.data() + done, std::min(kWriteChunk, bytes.size() - done));
        }
    } catch (const FileException& e) {
        error = e.Error();
        return false;
    }
    return true;
}

void COrvane32Doc::SetPathName(const std::string& path) {
    // Path and title are both in place before savedAs is emitted, so a listener that asks the
    // document sees the new name.
    m_strPathName = path;
    SetTitle(Utf8ToAnsi(std::filesystem::path(path).filename().string()));
    emit savedAs(QFile::decodeName(QByteArray::fromStdString(path)));
}
