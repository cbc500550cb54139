#pragma once

#include "docview/ViewCommandRouter.h"

class CommandTable;

// The view's context menu asks the frame's command table: the same rules, the same handlers.
class CommandTableRouter final : public ViewCommandRouter {
public:
    explicit CommandTableRouter(CommandTable& commands) : m_commands(commands) {}

    bool IsCommandEnabled(int nCommandId) override;
    void RunCommand(int nCommandId) override;

private:
    CommandTable& m_commands;
};
