/*
 * Forwards both questions to the command table; asking for the enabled state also refreshes that
 * command's action.
 */
#include "CommandTableRouter.h"

#include "CommandTable.h"

bool CommandTableRouter::IsCommandEnabled(int nCommandId) {
    return m_commands.Update(nCommandId).m_bEnabled;
}

void CommandTableRouter::RunCommand(int nCommandId) {
    m_commands.Execute(nCommandId);
}
