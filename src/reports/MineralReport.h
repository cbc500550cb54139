#pragma once

#include <functional>
#include <string>

class IndexEntry;

// Builds the report of one mineral as RTF text, in steps, so that the report document can do
// its own work between them. The document shows a mineral report in this order:
//
//   1. put up the wait dialog and the wait cursor;
//   2. MineralReport report(entry);          the prologue, with the entry's name as title;
//   3. reset the document (when that fails: close the dialog and stop, the history stays)
//      and set the document title to entry.m_strName;
//   4. report.AppendBody(closeWaitDialog);    reads the entry from its data file; for an
//      entry that is not a synonym the callback runs once the file is closed (also when it
//      could not be opened), which is when the wait dialog's window closes; a synonym's
//      dialog stays up to the end and the callback is not called;
//   5. std::string text = report.Finish();   the epilogue;
//   6. history.RecordMineralReport(entry, text, index), hand the text to the view,
//      history.SetCurrentEntry(&entry), end the wait cursor and destroy the dialog.
class MineralReport final {
public:
    explicit MineralReport(const IndexEntry& entry);
    MineralReport(const MineralReport&) = delete;
    MineralReport& operator=(const MineralReport&) = delete;

    // A synonym's body names the mineral it stands for and opens no file. Otherwise the data
    // file m_strRef is read at m_nOffset; when it cannot be opened the body is the error text
    // and the file name, in the title's style.
    void AppendBody(const std::function<void()>& onEntryRead = {});

    // Appends the epilogue and hands over the finished text.
    std::string Finish();

    const std::string& GetText() const { return m_strText; }
    // The body is the error text: the data file could not be read (or the entry was
    // refused: see ReadMineralEntry).
    bool EntryUnreadable() const { return m_bEntryUnreadable; }

private:
    void AppendEntryText();

    const IndexEntry& m_entry;
    std::string m_strText;
    bool m_bEntryUnreadable = false;
};

// All steps at once, for callers with nothing to do in between (command-line tool, tests).
std::string BuildMineralReport(const IndexEntry& entry);
