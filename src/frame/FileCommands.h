#pragma once

#include <functional>

class COrvane32Doc;
class CommandTable;

// The commands of the File menu that act on the document: one place to register each
// command's handler and its enabling rule.
class FileCommands final {
public:
    using ActiveDocument = std::function<COrvane32Doc*()>;

    FileCommands(CommandTable& commands, ActiveDocument fnActiveDocument);

    void Register();

private:
    CommandTable& m_commands;
    ActiveDocument m_fnActiveDocument;
};
