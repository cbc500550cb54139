#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <optional>

class QAction;

// What an enabling rule decides for one command: enabled or not, and maybe a new menu text.
struct CommandState {
    bool m_bEnabled = true;
    bool m_bChecked = false;
    bool m_bCheckable = false;
    std::optional<QString> m_strText;

    void Enable(bool bEnabled) { m_bEnabled = bEnabled; }
    void SetText(QString strText) { m_strText = std::move(strText); }
    void SetCheck(bool bChecked) {
        m_bCheckable = true;
        m_bChecked = bChecked;
    }
};

// One QAction per command id, with the command's handler and its enabling rule. A command
// without a handler is disabled; a command is carried out only after its rule has been asked
// again, so a key never runs a command that its rule has just disabled.
class CommandTable final : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void()>;
    using Rule = std::function<void(CommandState&)>;

    explicit CommandTable(QObject* pParent = nullptr);

    // The command's action, created on first use with the given menu text.
    QAction* Action(int nId);
    QAction* Action(int nId, const QString& strText);
    bool Contains(int nId) const { return m_mapCommands.count(nId) != 0; }

    // One handler per command, set once: a second one for the same id is a wiring fault
    // (two homes for one command) and stops the program.
    void SetHandler(int nId, Handler handler);
    void SetRule(int nId, Rule rule);

    // Runs the command's rule and applies its outcome to the action; returns the state.
    CommandState Update(int nId);
    void UpdateAll();

    // Carries out the command when its rule allows it; false when it did nothing.
    bool Execute(int nId);

    static int IdOf(const QAction* pAction);

signals:
    void CommandExecuted(int nId);

private:
    struct Command {
        QAction* m_pAction = nullptr;
        Handler m_handler;
        Rule m_rule;
    };

    Command& Get(int nId);
    CommandState Evaluate(const Command& cmd) const;

    std::map<int, Command> m_mapCommands;
};
