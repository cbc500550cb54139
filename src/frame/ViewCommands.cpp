/*
 * Connects command ids to the report view: Register gives the command table a handler for each id
 * used here and, for most of them, a rule that sets the enabled state from what the view reports
 * at that moment. The lambdas hold a plain pointer to the view and nothing of ViewCommands, so the
 * view must outlive the table's use of them.
 */
#include "ViewCommands.h"

#include "CommandTable.h"
#include "resourceids/ResourceIds.h"

#include "docview/COrvane32View.h"

ViewCommands::ViewCommands(CommandTable& commands, COrvane32View& view)
    : m_commands(commands), m_view(view) {}

void ViewCommands::Register() {
    CommandTable& cmds = m_commands;
    COrvane32View* pView = &m_view;

    cmds.SetHandler(ID_EDIT_FIND, [pView] { pView->OnEditFind(); });
    cmds.SetRule(ID_EDIT_FIND, [pView](CommandState& s) { s.Enable(pView->CanFind()); });

    cmds.SetHandler(ID_EDIT_REPEAT, [pView] { pView->OnEditRepeat(); });
    cmds.SetRule(ID_EDIT_REPEAT, [pView](CommandState& s) { s.Enable(pView->CanFindNext()); });

    cmds.SetHandler(ID_EDIT_COPY, [pView] { pView->copy(); });
    cmds.SetRule(ID_EDIT_COPY,
                 [pView](CommandState& s) { s.Enable(pView->textCursor().hasSelection()); });

    cmds.SetHandler(ID_EDIT_SELECT_ALL, [pView] { pView->selectAll(); });
    cmds.SetRule(ID_EDIT_SELECT_ALL,
                 [pView](CommandState& s) { s.Enable(!pView->document()->isEmpty()); });

    cmds.SetHandler(ID_APP_EXIT, [pView] { pView->OnAppExit(); });

    // Zoom: the view only, kept across reports.
    cmds.SetHandler(ID_VIEW_ZOOM_IN, [pView] { pView->ZoomIn(); });
    // The bound is strict, so the command is disabled once the zoom has reached the maximum.
    cmds.SetRule(ID_VIEW_ZOOM_IN,
                 [pView](CommandState& s) { s.Enable(pView->Zoom() < COrvane32View::kMaxZoom); });
    cmds.SetHandler(ID_VIEW_ZOOM_OUT, [pView] { pView->ZoomOut(); });
    cmds.SetRule(ID_VIEW_ZOOM_OUT,
                 [pView](CommandState& s) { s.Enable(pView->Zoom() > COrvane32View::kMinZoom); });
    cmds.SetHandler(ID_VIEW_ZOOM_RESET, [pView] { pView->SetZoom(1.0); });
}
