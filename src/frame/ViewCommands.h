#pragma once

class COrvane32View;
class CommandTable;

// The commands that act on the report view: Find, Find Next, Copy, Select All, and Exit,
// which first tells the view that nothing shown is to be saved, and the zoom.
class ViewCommands final {
public:
    ViewCommands(CommandTable& commands, COrvane32View& view);

    void Register();

private:
    CommandTable& m_commands;
    COrvane32View& m_view;
};
