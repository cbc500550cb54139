/*
 * Wires the File commands to the active document. Register puts handlers and rules into the
 * command table; they capture this object, so it must live as long as the table can call them. The
 * document is looked up anew at each call, so commands follow whichever one is active, and a null
 * document makes a handler do nothing. SetHistory and SetOpenDocument may come after Register,
 * because their values are read when a command is evaluated or run.
 */
#include "FileCommands.h"

#include "CommandTable.h"
#include "resourceids/ResourceIds.h"

#include "docview/COrvane32Doc.h"
#include "docview/COrvane32View.h"
#include "docview/DocumentStartOptions.h"
#include "docview/FileNamePrompt.h"
#include "formats/DocTypes.h"
#include "reports/ReportHistory.h"

#include <string>

FileCommands::FileCommands(CommandTable& commands, ActiveDocument fnActiveDocument)
    : m_commands(commands), m_fnActiveDocument(std::move(fnActiveDocument)) {}

void FileCommands::Register() {
    // Register can run once per table: a second handler for the same id stops the program.
    CommandTable& cmds = m_commands;

    cmds.SetHandler(ID_FILE_SEND_MAIL, [this] {
        if (COrvane32Doc* pDoc = m_fnActiveDocument()) {
            pDoc->OnFileSendMail();
        }
    });

    cmds.SetHandler(ID_FILE_SAVE, [this] {
        if (COrvane32Doc* pDoc = m_fnActiveDocument()) {
            pDoc->OnFileSave();
        }
    });
    cmds.SetHandler(ID_FILE_SAVE_AS, [this] {
        if (COrvane32Doc* pDoc = m_fnActiveDocument()) {
            pDoc->OnFileSaveAs();
        }
    });
    // Until SetHistory has supplied a history, Save As stays disabled.
    cmds.SetRule(ID_FILE_SAVE_AS, [this](CommandState& state) {
        state.Enable(m_pHistory != nullptr && m_pHistory->HasCurReport());
    });
    cmds.SetHandler(ID_FILE_OPEN, [this] { OnFileOpen(); });

    // Printing acts on the view; the document's rule lets it run whenever a view shows it.
    auto onView = [this](void (*pfnRun)(COrvane32View&)) {
        // pfnRun is copied into the returned handler, since onView's own parameter is gone by the
        // time the command runs. The lambdas passed in capture nothing, which is what lets them
        // convert to a plain function pointer.
        return [this, pfnRun] {
            if (COrvane32Doc* pDoc = m_fnActiveDocument(); pDoc && pDoc->GetView()) {
                pfnRun(*pDoc->GetView());
            }
        };
    };
    auto hasView = [this](CommandState& state) {
        COrvane32Doc* pDoc = m_fnActiveDocument();
        state.Enable(pDoc != nullptr && pDoc->GetView() != nullptr);
    };
    cmds.SetHandler(ID_FILE_PRINT, onView([](COrvane32View& view) { view.OnFilePrint(); }));
    cmds.SetRule(ID_FILE_PRINT, hasView);
    cmds.SetHandler(ID_FILE_PRINT_DIRECT,
                    onView([](COrvane32View& view) { view.OnFilePrintDirect(); }));
    cmds.SetRule(ID_FILE_PRINT_DIRECT, hasView);
    cmds.SetHandler(ID_FILE_PRINT_PREVIEW,
                    onView([](COrvane32View& view) { view.OnFilePrintPreview(); }));
    cmds.SetRule(ID_FILE_PRINT_PREVIEW, hasView);
    cmds.SetHandler(ID_FILE_PAGE_SETUP,
                    onView([](COrvane32View& view) { view.OnFilePageSetup(); }));
    cmds.SetRule(ID_FILE_PAGE_SETUP, hasView);
}

void FileCommands::OnFileOpen() {
    COrvane32Doc* pDoc = m_fnActiveDocument();
    // An empty m_fnOpenDocument ends the command before the prompt appears, so no file is asked
    // for that could not be opened.
    if (pDoc == nullptr || !m_fnOpenDocument) {
        return;
    }
    std::string strName;
    int nType = kDocTypeWord6;
    QWidget* pParent = pDoc->GetView() != nullptr ? pDoc->GetView()->window() : nullptr;
    if (!PromptFileName(pParent, pDoc->GetDialogRun(), pDoc->Context().m_docTypes,
                        pDoc->FileDialogs(), strName, QStringLiteral("Open"), true, &nType)) {
        return;
    }
    DocumentStartOptions& options = pDoc->Context().m_startOptions;
    // The flag lives in options shared through the document's context. It is set just before the
    // open and cleared after it, so a later open by another route does not inherit the MS-DOS
    // choice.
    options.m_bOpenAsDosText = nType == kDocTypeDosText;
    m_fnOpenDocument(strName);
    options.m_bOpenAsDosText = false;
}
