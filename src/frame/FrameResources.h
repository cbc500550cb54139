#pragma once

#include <span>

// The main window's resource tables: menu bar, accelerators, toolbar and command prompts.
// Texts are byte for byte the program's own; "\t" separates the shortcut label.

struct MenuItemDef {
    int m_nId; // 0 for a separator
    const char* m_pszText;
};

struct MenuDef {
    const char* m_pszTitle;
    std::span<const MenuItemDef> m_items;
};

struct AcceleratorDef {
    const char* m_pszKey; // in QKeySequence's portable form
    int m_nId;
};

struct PromptDef {
    int m_nId;
    const char* m_pszPrompt; // status-bar text, then after a line feed the tool tip
};

std::span<const MenuDef> MainMenu();
std::span<const AcceleratorDef> MainAccelerators();
// Command ids of the toolbar in order; 0 is a separator.
std::span<const int> ToolbarButtons();
std::span<const PromptDef> CommandPrompts();

// The prompt of a command, or null when the string table has none.
const char* FindPrompt(int nId);

constexpr const char* kToolbarTitle = "Orvane32 Tools";
constexpr const char* kIdleMessage = "For Help, press F1";
constexpr const char* kHelpMenuText = "&Help";             // string 199
constexpr const char* kTipMenuText = "Ti&p of the Day..."; // string 195
