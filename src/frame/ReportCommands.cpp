/*
 * Connects the report commands to the active document: Register gives the command table a handler
 * for each command and, for those whose menu state varies, a rule that computes the enabled flag
 * and text. Handlers ask for the document when they run and pass it an entry, a text or a step
 * through the history. The dialogs sit behind replaceable function members set up in the
 * constructor, so the handlers never create a window themselves. The lambdas handed out capture
 * this object, so it must outlive their use by the table and by the history menu.
 */
#include "ReportCommands.h"

#include "CDidYouMeanDlg.h"
#include "CInputDlg.h"
#include "CMineralEntryDlg.h"
#include "CommandTable.h"
#include "TypeAheadList.h"

#include "database/IndexEntry.h"
#include "database/MineralIndex.h"
#include "docview/AnsiQString.h"
#include "docview/COrvane32Doc.h"
#include "docview/COrvane32View.h"
#include "platform/TrimWhitespace.h"
#include "reports/ReportHistory.h"
#include "resourceids/ResourceIds.h"

#include <QAction>
#include <QMenu>
#include <QTextCursor>

// Stores references to the table, index and history, so all three must outlive this object.
// Nothing reaches the command table until Register is called. The dialog functions set here are
// defaults that the setters can replace before or after that, because the handlers read the
// members at each run.
ReportCommands::ReportCommands(CommandTable& commands, MineralIndex& index, ReportHistory& history,
                               ActiveDocument fnActiveDocument, QWidget* pDialogParent)
    : m_commands(commands), m_index(index), m_history(history),
      m_fnActiveDocument(std::move(fnActiveDocument)), m_pDialogParent(pDialogParent) {
    m_prompt = [this](const QString& strCaption, QString& strText) {
        CInputDlg dlg(m_pDialogParent);
        dlg.m_strTitle = strCaption;
        // Captions are compared by content, so only the mineral prompt gets the type-ahead list;
        // the locality prompt stays a plain edit field.
        if (strCaption == QLatin1String(kMineralPrompt)) {
            // Not leaked: the list makes itself a child of the edit field and is destroyed with
            // it.
            new TypeAheadList(*dlg.Edit(), Names());
        }
        // Cancelling leaves strText as the caller passed it.
        if (dlg.exec() != QDialog::Accepted) {
            return false;
        }
        strText = dlg.m_strText;
        return true;
    };
    m_missChooser = [this](const QString& strTyped, const QStringList& lstNames) {
        CDidYouMeanDlg dlg(strTyped, lstNames, m_pDialogParent);
        // A null string stands for cancel, which the mineral search treats as no choice.
        return dlg.exec() == QDialog::Accepted ? dlg.Chosen() : QString();
    };
    m_entryViewer = [this](const IndexEntry& entry) {
        CMineralEntryDlg dlg(entry, m_pDialogParent);
        dlg.exec();
    };
}

const NameSuggestions& ReportCommands::Names() {
    // Anew each time (about a millisecond): the entries it points at go with a reload.
    m_names.Build(m_index);
    // This refers to the member itself, so the next call rebuilds the contents seen through any
    // reference still held.
    return m_names;
}

// A prompt function that has been set to empty counts as a cancel.
bool ReportCommands::RunPrompt(const char* pszCaption, QString& strText) {
    return m_prompt && m_prompt(QString::fromLatin1(pszCaption), strText);
}

const IndexEntry* ReportCommands::CurrentEntry() const {
    return m_history.GetCurrentEntry(m_index);
}

// A non-null result also proves that the document function is set and returned a document; the two
// highlight handlers rely on this when they use the document without testing it.
COrvane32View* ReportCommands::HighlightingView() const {
    COrvane32Doc* pDoc = m_fnActiveDocument ? m_fnActiveDocument() : nullptr;
    COrvane32View* pView = pDoc != nullptr ? pDoc->GetView() : nullptr;
    if (pView == nullptr) {
        return nullptr;
    }
    const QTextCursor cursor = pView->textCursor();
    // The start is never after the end, whichever way the user dragged, so the span is not
    // negative. It is measured before trimming and both limits are inclusive: 4 and 59 pass, 3 and
    // 60 do not.
    const int nSpan = cursor.selectionEnd() - cursor.selectionStart();
    if (nSpan < kMinSelection || nSpan > kMaxSelection) {
        return nullptr;
    }
    return pView;
}

bool ReportCommands::HighlightedText(std::string& strText) const {
    const COrvane32View* pView = HighlightingView();
    if (pView == nullptr) {
        return false;
    }
    // Trimming can leave fewer characters than the minimum: two letters with a blank on each side
    // span 4 and come out as 2.
    strText = TrimWhitespace(pView->GetSelectedAnsiText());
    return true;
}

const IndexEntry* ReportCommands::HighlightedEntry() const {
    const COrvane32View* pView = HighlightingView();
    return pView != nullptr ? pView->LookupSelection() : nullptr;
}

void ReportCommands::Register() {
    CommandTable& cmds = m_commands;

    cmds.SetHandler(ID_QUICKSEARCH_MINERAL, [this] {
        QString strText;
        if (!RunPrompt(kMineralPrompt, strText)) {
            return;
        }
        // Fetched after the prompt has closed, so the report goes to the document that is active
        // then.
        COrvane32Doc* pDoc = m_fnActiveDocument();
        if (pDoc == nullptr) {
            return;
        }
        // The index is searched with the text as typed; only the search for close names trims it.
        const std::string strName = QStringToAnsi(strText);
        if (const IndexEntry* pEntry = m_index.Find(strName)) {
            pDoc->ShowMineralReport(*pEntry);
            return;
        }
        // A miss: the closest names instead of silence, when any are close.
        QStringList lstNames;
        for (const IndexEntry* pClose :
             Names().Closest(TrimWhitespace(strName), NameSuggestions::kMaxClosest)) {
            // Names are copied out as strings, so no entry pointer has to survive while the
            // chooser is open.
            lstNames << AnsiToQString(pClose->GetName());
        }
        if (lstNames.isEmpty() || !m_missChooser) {
            return;
        }
        const QString strChosen = m_missChooser(strText.trimmed(), lstNames);
        // The chooser returns a name, not an entry, so it is looked up again; an empty or unknown
        // name shows nothing.
        if (const IndexEntry* pEntry =
                strChosen.isEmpty() ? nullptr : m_index.Find(QStringToAnsi(strChosen))) {
            pDoc->ShowMineralReport(*pEntry);
        }
    });

    cmds.SetHandler(ID_QUICKSEARCH_LOCALITY, [this] {
        QString strText;
        // An empty locality is treated like a cancel and starts no search.
        if (!RunPrompt(kLocalityPrompt, strText) || strText.isEmpty()) {
            return;
        }
        if (COrvane32Doc* pDoc = m_fnActiveDocument()) {
            pDoc->ShowLocalitySearchReport(QStringToAnsi(strText));
        }
    });

    cmds.SetHandler(ID_SHOW_HIGHLIGHTED_MINERAL, [this] {
        if (const IndexEntry* pEntry = HighlightedEntry()) {
            m_fnActiveDocument()->ShowMineralReport(*pEntry);
        }
    });
    // Looks up the selection afresh at each evaluation, so the text names the entry the handler
    // would show for the same selection.
    cmds.SetRule(ID_SHOW_HIGHLIGHTED_MINERAL, [this](CommandState& s) {
        const IndexEntry* pEntry = HighlightedEntry();
        if (pEntry != nullptr && !pEntry->GetName().empty()) {
            s.Enable(true);
            s.SetText(QStringLiteral("&Show ") + AnsiToQString(pEntry->GetName()) +
                      QStringLiteral("\tCtrl+M"));
        } else {
            s.Enable(false);
            s.SetText(QStringLiteral("&Show Highlighted Mineral\tCtrl+M"));
        }
    });

    cmds.SetHandler(ID_SHOW_HIGHLIGHTED_LOCALITY, [this] {
        std::string strText;
        if (HighlightedText(strText)) {
            m_fnActiveDocument()->ShowLocalitySearchReport(strText);
        }
    });
    cmds.SetRule(ID_SHOW_HIGHLIGHTED_LOCALITY, [this](CommandState& s) {
        std::string strText;
        if (HighlightedText(strText)) {
            s.Enable(true);
            s.SetText(QStringLiteral("Show &Locality names containing '") + AnsiToQString(strText) +
                      QStringLiteral("'\tCtrl+L"));
        } else {
            s.Enable(false);
            s.SetText(QStringLiteral("Show Highlighted &Locality\tCtrl+L"));
        }
    });

    cmds.SetHandler(ID_SHOW_NEXT_ENTRY, [this] {
        const IndexEntry* pEntry = CurrentEntry();
        COrvane32Doc* pDoc = m_fnActiveDocument();
        // Tested here as well as in the rule, so running the command at the last entry, or with no
        // current entry, does nothing.
        if (pEntry != nullptr && pEntry->GetNext() != nullptr && pDoc != nullptr) {
            pDoc->ShowMineralReport(*pEntry->GetNext());
        }
    });
    cmds.SetRule(ID_SHOW_NEXT_ENTRY, [this](CommandState& s) {
        const IndexEntry* pEntry = CurrentEntry();
        if (pEntry != nullptr && pEntry->GetNext() != nullptr) {
            s.Enable(true);
            s.SetText(QStringLiteral("Show &Next entry (") +
                      AnsiToQString(pEntry->GetNext()->GetName()) + QStringLiteral(")\tF10"));
        } else {
            s.Enable(false);
            s.SetText(QStringLiteral("Show &Next entry\tF10"));
        }
    });

    cmds.SetHandler(ID_SHOW_PREVIOUS_ENTRY, [this] {
        const IndexEntry* pEntry = CurrentEntry();
        COrvane32Doc* pDoc = m_fnActiveDocument();
        if (pEntry != nullptr && pEntry->GetPrev() != nullptr && pDoc != nullptr) {
            pDoc->ShowMineralReport(*pEntry->GetPrev());
        }
    });
    cmds.SetRule(ID_SHOW_PREVIOUS_ENTRY, [this](CommandState& s) {
        const IndexEntry* pEntry = CurrentEntry();
        // Stricter than the rule for Next: a previous entry with an empty name also disables the
        // command.
        if (pEntry != nullptr && pEntry->GetPrev() != nullptr &&
            !pEntry->GetPrev()->GetName().empty()) {
            s.Enable(true);
            s.SetText(QStringLiteral("Show &Previous entry (") +
                      AnsiToQString(pEntry->GetPrev()->GetName()) + QStringLiteral(")\tF9"));
        } else {
            s.Enable(false);
            s.SetText(QStringLiteral("Show &Previous entry\tF9"));
        }
    });

    cmds.SetHandler(ID_SHOW_LAST_REPORT, [this] {
        if (COrvane32Doc* pDoc = m_fnActiveDocument()) {
            pDoc->ShowLastReport();
        }
    });
    cmds.SetRule(ID_SHOW_LAST_REPORT, [this](CommandState& s) {
        if (m_history.CanShowLastReport()) {
            s.Enable(true);
            s.SetText(QStringLiteral("Show &Last Report (") +
                      AnsiToQString(m_history.GetPrevTitle()) + QStringLiteral(")\tF11"));
        } else {
            s.Enable(false);
            s.SetText(QStringLiteral("Show &Last Report\tF11"));
        }
    });

    cmds.SetHandler(ID_EDIT_MINERAL_ENTRY, [this] {
        const IndexEntry* pEntry = CurrentEntry();
        if (pEntry != nullptr && m_entryViewer) {
            m_entryViewer(*pEntry);
        }
    });
    cmds.SetRule(ID_EDIT_MINERAL_ENTRY, [this](CommandState& s) {
        const IndexEntry* pEntry = CurrentEntry();
        // Synonyms and nameless entries leave the command disabled under its general text.
        if (pEntry != nullptr && !pEntry->GetName().empty() && !pEntry->IsSynonym()) {
            s.Enable(true);
            s.SetText(QStringLiteral("Edit ") + AnsiToQString(pEntry->GetName()));
        } else {
            s.Enable(false);
            s.SetText(QStringLiteral("Edit Mineral Data"));
        }
    });

    // Back and Forward walk every report of the session; Show Last Report keeps its two slots.
    cmds.SetHandler(ID_REPORT_BACK, [this] {
        if (COrvane32Doc* pDoc = m_fnActiveDocument()) {
            pDoc->ShowReportBack();
        }
    });
    cmds.SetRule(ID_REPORT_BACK, [this](CommandState& s) {
        // One pointer decides both the enabled state and the text; null means there is no report
        // to go back to.
        const std::string* pTitle = m_history.TitleBack();
        s.Enable(pTitle != nullptr);
        s.SetText(pTitle != nullptr ? QStringLiteral("&Back (") + AnsiToQString(*pTitle) +
                                          QStringLiteral(")\tAlt+Left")
                                    : QStringLiteral("&Back\tAlt+Left"));
    });
    cmds.SetHandler(ID_REPORT_FORWARD, [this] {
        if (COrvane32Doc* pDoc = m_fnActiveDocument()) {
            pDoc->ShowReportForward();
        }
    });
    cmds.SetRule(ID_REPORT_FORWARD, [this](CommandState& s) {
        const std::string* pTitle = m_history.TitleForward();
        s.Enable(pTitle != nullptr);
        s.SetText(pTitle != nullptr ? QStringLiteral("F&orward (") + AnsiToQString(*pTitle) +
                                          QStringLiteral(")\tAlt+Right")
                                    : QStringLiteral("F&orward\tAlt+Right"));
    });

    // Commands the program answers without doing anything.
    for (int nId :
         {ID_ADD_MINERALS_AT_LOCALITY, ID_NOTHING_32829, ID_NOTHING_32801, ID_NOTHING_32812}) {
        cmds.SetHandler(nId, [] {});
    }
}

void ReportCommands::FillHistoryMenu(QMenu& menu) {
    menu.clear();
    const ReportTrail& trail = m_history.Trail();
    // The explicit size_t lets std::min compare the unsigned trail size with the int limit.
    const size_t nShown = std::min<size_t>(trail.Size(), s_nHistoryMenuItems);
    for (size_t i = 0; i < nShown; ++i) {
        // Counts back from the newest. With 25 reports, 20 are shown: i = 0 gives index 24 and i =
        // 19 gives index 5. Since i stays below the trail size, the subtraction cannot wrap.
        const size_t nIndex = trail.Size() - 1 - i;
        QString strTitle = AnsiToQString(trail.At(nIndex).m_strTitle);
        // A single ampersand in a menu text marks a shortcut letter; doubling it shows the
        // character itself.
        strTitle.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* pItem = menu.addAction(strTitle);
        pItem->setCheckable(true);
        // If the report on show is older than the listed ones, no item is checked.
        pItem->setChecked(nIndex == trail.Position());
        // The index is captured by value as it stands now, so the menu must be filled again if
        // positions in the trail shift. With the menu as context, the connection ends when the
        // menu is destroyed.
        QObject::connect(pItem, &QAction::triggered, &menu, [this, nIndex] {
            if (COrvane32Doc* pDoc = m_fnActiveDocument()) {
                pDoc->ShowReportFromTrail(nIndex);
            }
        });
    }
    // A disabled line keeps the menu from being empty before the first report.
    if (nShown == 0) {
        menu.addAction(QStringLiteral("(No reports yet)"))->setEnabled(false);
    }
}
