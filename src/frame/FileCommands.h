#pragma once

#include <functional>
#include <string>

class COrvane32Doc;
class CommandTable;
class ReportHistory;

// The commands of the File menu that act on the document: one place to register each
// command's handler and its enabling rule.
class FileCommands final {
public:
    using ActiveDocument = std::function<COrvane32Doc*()>;

    FileCommands(CommandTable& commands, ActiveDocument fnActiveDocument);

    void Register();

    // Save As is there while a report is on show.
    void SetHistory(const ReportHistory* pHistory) { m_pHistory = pHistory; }
    // The application's way of opening a file as the document (a local path).
    void SetOpenDocument(std::function<bool(const std::string&)> fnOpen) {
        m_fnOpenDocument = std::move(fnOpen);
    }

    // Open: asks for a file in the type list and opens it; a file picked with the MS-DOS
    // text entry is read in the MS-DOS code page.
    void OnFileOpen();

private:
    CommandTable& m_commands;
    ActiveDocument m_fnActiveDocument;
    const ReportHistory* m_pHistory = nullptr;
    std::function<bool(const std::string&)> m_fnOpenDocument;
};
