#include "FileCommands.h"

#include "CommandTable.h"
#include "ResourceIds.h"

#include "docview/COrvane32Doc.h"
#include "docview/COrvane32View.h"

FileCommands::FileCommands(CommandTable& commands, ActiveDocument fnActiveDocument)
    : m_commands(commands), m_fnActiveDocument(std::move(fnActiveDocument)) {}

void FileCommands::Register() {
    CommandTable& cmds = m_commands;

    cmds.SetHandler(ID_FILE_SEND_MAIL, [this] {
        if (COrvane32Doc* pDoc = m_fnActiveDocument()) {
            pDoc->OnFileSendMail();
        }
    });
}
