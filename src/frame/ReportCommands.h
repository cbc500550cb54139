#pragma once

#include "database/NameSuggestions.h"

#include <QString>
#include <QStringList>

#include <functional>

class COrvane32Doc;
class COrvane32View;
class CommandTable;
class MineralIndex;
class QMenu;
class QWidget;
class ReportHistory;
class IndexEntry;

// The commands that ask for reports: the QuickSearch prompts, the highlighted-word lookups,
// Next and Previous Entry, Show Last Report and Edit Mineral Entry, with the rules that enable
// them and rewrite their menu texts to name what each would show.
class ReportCommands final {
public:
    // Asks for a text under a caption; false when the user cancels.
    using Prompt = std::function<bool(const QString& strCaption, QString& strText)>;
    using ActiveDocument = std::function<COrvane32Doc*()>;
    using ShowEntry = std::function<void(const IndexEntry& entry)>;
    // After a name the index does not know: offers the closest names and returns the one
    // chosen, or empty.
    using MissChooser =
        std::function<QString(const QString& strTyped, const QStringList& lstNames)>;

    static constexpr const char* kMineralPrompt = "Enter a Mineral name:";
    static constexpr const char* kLocalityPrompt = "Enter a Locality name:";
    static constexpr int kMinSelection = 4;
    static constexpr int kMaxSelection = 59;

    ReportCommands(CommandTable& commands, MineralIndex& index, ReportHistory& history,
                   ActiveDocument fnActiveDocument, QWidget* pDialogParent);

    void Register();
    void SetPrompt(Prompt prompt) { m_prompt = std::move(prompt); }
    // Edit Mineral Entry shows the entry as it is stored; tests replace the window.
    void SetEntryViewer(ShowEntry viewer) { m_entryViewer = std::move(viewer); }
    void SetMissChooser(MissChooser chooser) { m_missChooser = std::move(chooser); }
    // The index's names for type-ahead, prepared from the index as it is now.
    const NameSuggestions& Names();

    // The trimmed selection of the active view when it spans 4 to 59 characters, else empty
    // (Windows-1252 bytes).
    bool HighlightedText(std::string& strText) const;

    // Fills the History menu: the last reports of the session, newest first, the one on show
    // checked; choosing one shows it.
    void FillHistoryMenu(QMenu& menu);
    static constexpr int s_nHistoryMenuItems = 20;

private:
    // The active view while its selection spans 4 to 59 characters, else null.
    COrvane32View* HighlightingView() const;
    // The entry the highlighted text names, through the view's own selection lookup.
    const IndexEntry* HighlightedEntry() const;
    bool RunPrompt(const char* pszCaption, QString& strText);
    const IndexEntry* CurrentEntry() const;

    CommandTable& m_commands;
    MineralIndex& m_index;
    ReportHistory& m_history;
    ActiveDocument m_fnActiveDocument;
    QWidget* m_pDialogParent;
    Prompt m_prompt;
    ShowEntry m_entryViewer;
    MissChooser m_missChooser;
    NameSuggestions m_names;
};
