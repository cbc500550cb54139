/*
 * Keeps one QAction per command id and decides when it is enabled and what happens when it fires.
 * Get creates entries on demand, so actions, handlers and rules may be asked for or set in any
 * order. A triggered action goes to Execute, which runs Update first: Evaluate asks the rule for a
 * CommandState, and Update copies that state to the action.
 */
#include "CommandTable.h"

#include <QAction>
#include <QtGlobal>

CommandTable::CommandTable(QObject* pParent) : QObject(pParent) {}

CommandTable::Command& CommandTable::Get(int nId) {
    // operator[] inserts an empty entry for a new id. Map nodes do not move, so the returned
    // reference outlives later insertions.
    Command& cmd = m_mapCommands[nId];
    if (cmd.m_pAction == nullptr) {
        cmd.m_pAction = new QAction(this);
        cmd.m_pAction->setData(nId);
        cmd.m_pAction->setEnabled(false);
        // Menus show the text after a tab as the shortcut label; the keys themselves are
        // the accelerator table's, which may differ.
        cmd.m_pAction->setShortcutContext(Qt::WidgetShortcut);
        connect(cmd.m_pAction, &QAction::triggered, this, [this, nId] { Execute(nId); });
    }
    return cmd;
}

QAction* CommandTable::Action(int nId) {
    return Get(nId).m_pAction;
}

QAction* CommandTable::Action(int nId, const QString& strText) {
    QAction* pAction = Get(nId).m_pAction;
    if (pAction->text().isEmpty()) {
        pAction->setText(strText);
    }
    return pAction;
}

void CommandTable::SetHandler(int nId, Handler handler) {
    Command& cmd = Get(nId);
    if (cmd.m_handler) {
        qFatal("CommandTable: command %d already has a handler", nId);
    }
    cmd.m_handler = std::move(handler);
    Update(nId);
}

void CommandTable::SetRule(int nId, Rule rule) {
    Get(nId).m_rule = std::move(rule);
    Update(nId);
}

CommandState CommandTable::Evaluate(const Command& cmd) const {
    CommandState state;
    // The handler decides first: without one the rule is not asked and cannot enable the command.
    // With a handler and no rule the command is enabled.
    state.m_bEnabled = static_cast<bool>(cmd.m_handler);
    if (cmd.m_handler && cmd.m_rule) {
        cmd.m_rule(state);
    }
    return state;
}

CommandState CommandTable::Update(int nId) {
    Command& cmd = Get(nId);
    const CommandState state = Evaluate(cmd);
    QAction* pAction = cmd.m_pAction;
    pAction->setEnabled(state.m_bEnabled);
    if (state.m_strText && pAction->text() != *state.m_strText) {
        pAction->setText(*state.m_strText);
    }
    // A state that sets no check leaves the action's check mark and checkable flag as they were.
    if (state.m_bCheckable) {
        pAction->setCheckable(true);
        pAction->setChecked(state.m_bChecked);
    }
    return state;
}

void CommandTable::UpdateAll() {
    for (auto& [nId, cmd] : m_mapCommands) {
        Update(nId);
    }
}

bool CommandTable::Execute(int nId) {
    // find, not Get: an unknown id must not gain an entry just by being run.
    auto it = m_mapCommands.find(nId);
    if (it == m_mapCommands.end() || !it->second.m_handler) {
        return false;
    }
    if (!Update(nId).m_bEnabled) {
        return false;
    }
    // Copy: the handler may add commands to the table while it runs.
    const Handler handler = it->second.m_handler;
    handler();
    emit CommandExecuted(nId);
    return true;
}

int CommandTable::IdOf(const QAction* pAction) {
    // An action that carries no id also gives 0, the value the resource tables use for a
    // separator.
    return pAction == nullptr ? 0 : pAction->data().toInt();
}
