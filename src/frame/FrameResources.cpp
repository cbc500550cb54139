/*
 * Holds the main window's menus, keys, toolbar order and prompts as constant tables and hands them
 * out as spans. The command id ties the tables together: the same id may stand in a menu, under
 * several keys, on the toolbar and in the prompts. The tables carry no behaviour; handlers and
 * rules are attached to the ids elsewhere, in the command table. A change to a key therefore needs
 * the accelerator entry and the menu label changed together.
 */
#include "FrameResources.h"

#include "resourceids/ResourceIds.h"

#include <array>

namespace {
// A separator has a null text as well as id 0, so code that walks a menu must test the id before
// it touches the text. Save has no item here; among these tables its id stands only under Ctrl+S.
constexpr MenuItemDef kFileMenu[] = {
    {ID_FILE_SAVE_AS, "Save &As..."},
    {0, nullptr},
    {ID_FILE_PRINT, "&Print...\tCtrl+P"},
    {ID_FILE_PRINT_PREVIEW, "Print Pre&view"},
    {ID_FILE_PAGE_SETUP, "Page Set&up..."},
    {0, nullptr},
    {ID_FILE_SEND_MAIL, "Sen&d..."},
    {0, nullptr},
    {ID_APP_EXIT, "E&xit"},
};

// Copy also answers to Ctrl+Ins, which the label does not name. Find Next has no entry in the
// accelerator table, so its text has no tab part.
constexpr MenuItemDef kEditMenu[] = {
    {ID_EDIT_COPY, "&Copy\tCtrl+C"},
    {ID_EDIT_SELECT_ALL, "Select A&ll\tCtrl+A"},
    {0, nullptr},
    {ID_EDIT_FIND, "&Find...\tCtrl+F"},
    {ID_EDIT_REPEAT, "Find &Next"},
};

// Mineral Index is the ID_FILE_NEW command, so Ctrl+N runs it as well as the F4 named here. The
// part after each tab must match kAccelerators by hand; nothing compares the two.
constexpr MenuItemDef kReportMenu[] = {
    {ID_QUICKSEARCH_MINERAL, "QuickSearch &Mineral\tF2"},
    {ID_QUICKSEARCH_LOCALITY, "QuickSearch &Locality\tF3"},
    {0, nullptr},
    {ID_FILE_NEW, "Mineral &Index\tF4"},
    {ID_LOCALITY_BROWSER, "Locality &Browser\tF5"},
    {ID_PROPERTY_SEARCH, "Property Se&arch\tF6"},
    {ID_TEXT_ARTICLES, "&Text Articles\tF7"},
    {ID_INFORMATION_PAGE, "&Display Information Page\tF8"},
    {0, nullptr},
    {ID_SHOW_NEXT_ENTRY, "Show &Next Entry\tF10"},
    {ID_SHOW_PREVIOUS_ENTRY, "Show &Previous Entry\tF9"},
    {0, nullptr},
    {ID_SHOW_LAST_REPORT, "Show Last &Report\tF11"},
    {ID_REPORT_BACK, "&Back\tAlt+Left"},
    {ID_REPORT_FORWARD, "F&orward\tAlt+Right"},
    {0, nullptr},
    {ID_SHOW_HIGHLIGHTED_MINERAL, "Show &Highlighted Mineral\tCtrl+M"},
    {ID_SHOW_HIGHLIGHTED_LOCALITY, "&Show Highlighted Lo&cality\tCtrl+L"},
    {0, nullptr},
    {ID_EDIT_MINERAL_ENTRY, "&Edit Mineral Entry"},
};

// The plus after "Ctrl+" is the key itself, hence the doubled sign. Toolbar and Status Bar have no
// accelerator.
constexpr MenuItemDef kViewMenu[] = {
    {ID_VIEW_TOOLBAR, "&Toolbar"},
    {ID_VIEW_STATUS_BAR, "&Status Bar"},
    {0, nullptr},
    {ID_VIEW_ZOOM_IN, "Zoom &In\tCtrl++"},
    {ID_VIEW_ZOOM_OUT, "Zoom &Out\tCtrl+-"},
    {ID_VIEW_ZOOM_RESET, "&Normal Size\tCtrl+0"},
};

// These commands are reached from the menu alone: none of them has an accelerator or a toolbar
// button. Add New Mineral has no prompt either, so FindPrompt gives null for its id.
constexpr MenuItemDef kAddMenu[] = {
    {ID_ADD_NEW_MINERAL, "Add &New Mineral to Database"},
    {ID_ADD_MINERALS_AT_LOCALITY, "Add &Minerals at a Locality"},
    {ID_ADD_LOCALITIES_FOR_MINERAL, "Add &Localities for a Mineral"},
};

// None of these ids appears in the accelerator, toolbar or prompt tables.
constexpr MenuItemDef kIndexMenu[] = {
    {ID_INDEX_EXPORT_DOS, "&Export Orvane for DOS index"},
    {ID_INDEX_IMPORT_DOS, "&Import Orvane for DOS index"},
    {0, nullptr},
    {ID_INDEX_REBUILD_MAIN, "&Rebuild Main Index"},
    {ID_INDEX_REBUILD_LOCALITY, "Rebuild &Locality Index"},
};

// The Information Page item stands in the Report menu too, under the same id. CommandTable keeps
// one action per id and the first text it is given, so the two texts have to stay equal.
constexpr MenuItemDef kHelpMenu[] = {
    {ID_HELP_INDEX, "&Orvane32 Help Topics"},
    {0, nullptr},
    {ID_INFORMATION_PAGE, "&Display Information Page\tF8"},
    {0, nullptr},
    {ID_APP_ABOUT, "&About Orvane32"},
};

// The order here is the order MainMenu hands out. Each MenuDef views its item array without
// copying it, and the array size is deduced, so a new menu needs just its table and an entry here.
constexpr std::array kMenus = {
    MenuDef{"&File", kFileMenu}, MenuDef{"&Edit", kEditMenu}, MenuDef{"&Report", kReportMenu},
    MenuDef{"&View", kViewMenu}, MenuDef{"&Add", kAddMenu},   MenuDef{"&Index", kIndexMenu},
    MenuDef{"&Help", kHelpMenu},
};

// A key stands here once, while a command may have several: Copy has Ctrl+C and Ctrl+Ins, and Zoom
// In has Ctrl++ and Ctrl+=, the latter being the same key without Shift on a US keyboard.
constexpr AcceleratorDef kAccelerators[] = {
    {"Ctrl+A", ID_EDIT_SELECT_ALL},
    {"Ctrl+C", ID_EDIT_COPY},
    {"Ctrl+Ins", ID_EDIT_COPY},
    {"Ctrl+F", ID_EDIT_FIND},
    {"Ctrl+L", ID_SHOW_HIGHLIGHTED_LOCALITY},
    {"Ctrl+M", ID_SHOW_HIGHLIGHTED_MINERAL},
    {"Ctrl+N", ID_FILE_NEW},
    {"Ctrl+P", ID_FILE_PRINT},
    {"Ctrl+S", ID_FILE_SAVE},
    {"Esc", ID_CANCEL_EDIT_CNTR},
    {"F1", ID_HELP},
    {"Shift+F1", ID_CONTEXT_HELP},
    {"F2", ID_QUICKSEARCH_MINERAL},
    {"F3", ID_QUICKSEARCH_LOCALITY},
    {"F4", ID_FILE_NEW},
    {"F5", ID_LOCALITY_BROWSER},
    {"F6", ID_PROPERTY_SEARCH},
    {"F7", ID_TEXT_ARTICLES},
    {"F8", ID_INFORMATION_PAGE},
    // F9 runs Previous and F10 Next, whatever older labels said: every menu text names the
    // key that runs its item, and F12 runs nothing, so no item names it.
    {"F9", ID_SHOW_PREVIOUS_ENTRY},
    {"F10", ID_SHOW_NEXT_ENTRY},
    {"F11", ID_SHOW_LAST_REPORT},
    {"F12", ID_F12_UNHANDLED},
    {"Alt+Left", ID_REPORT_BACK},
    {"Alt+Right", ID_REPORT_FORWARD},
    {"Ctrl++", ID_VIEW_ZOOM_IN},
    {"Ctrl+=", ID_VIEW_ZOOM_IN},
    {"Ctrl+-", ID_VIEW_ZOOM_OUT},
    {"Ctrl+0", ID_VIEW_ZOOM_RESET},
};

// Every id in this list has a drawing in PaintToolbar; an id added without one would get a blank
// icon. Some buttons, such as ID_FILE_PRINT, have no entry in kPrompts.
constexpr int kToolbar[] = {
    ID_QUICKSEARCH_MINERAL,
    ID_QUICKSEARCH_LOCALITY,
    0,
    ID_TOOL_NOT_ACTIVE,
    0,
    ID_FILE_SAVE_AS,
    0,
    ID_FILE_PRINT,
    ID_FILE_PRINT_PREVIEW,
    0,
    ID_TOOL_32884,
    ID_TOOL_32861,
    ID_TOOL_32885,
    0,
    ID_TOOL_32871,
    0,
    ID_EDIT_FIND,
    0,
    ID_FILE_NEW,
    ID_LOCALITY_BROWSER,
    ID_PROPERTY_SEARCH,
    ID_TEXT_ARTICLES,
    ID_INFORMATION_PAGE,
    0,
    ID_SHOW_LAST_REPORT,
    ID_SHOW_PREVIOUS_ENTRY,
    ID_SHOW_NEXT_ENTRY,
    ID_REPORT_BACK,
    ID_REPORT_FORWARD,
    0,
    ID_SHOW_HIGHLIGHTED_MINERAL,
    ID_SHOW_HIGHLIGHTED_LOCALITY,
    0,
    ID_VIEW_IMAGE_PHOTOS,
    0,
    ID_EDIT_MINERAL_ENTRY,
};

// The order does not matter for lookup. The part before the line feed goes to the status bar and
// the rest is the tip: Zoom In gives "Show the report larger" and "Zoom In".
constexpr PromptDef kPrompts[] = {
    {ID_SHOW_HIGHLIGHTED_MINERAL,
     "Show information on the highlighted mineral\nShow Highlighted Mineral"},
    {ID_EDIT_MINERAL_ENTRY, "Edit the current mineral information\nEdit Mineral Entry"},
    {ID_SHOW_NEXT_ENTRY, "Show the next item in the database\nShow Next Entry"},
    {ID_SHOW_PREVIOUS_ENTRY, "Show the Previous item in the database\nShow Previous Entry"},
    {ID_LOCALITY_BROWSER, "Show information about selected localities\nLocality Browser"},
    {ID_SHOW_HIGHLIGHTED_LOCALITY,
     "Shows information on a highlighted locality\nShow Highlighted Locality"},
    {ID_ADD_MINERALS_AT_LOCALITY, "Add minerals at a known locality\nAdd Minerals at a Locality"},
    {ID_SHOW_LAST_REPORT, "Show the report viewed previously\nShow Last Report"},
    {ID_PROPERTY_SEARCH,
     "Search the database for minerals matching certain properties.\nSearch by Properties"},
    {ID_TEXT_ARTICLES, "Read a text article from the Orvane document archive\nText Articles"},
    {ID_VIEW_IMAGE_PHOTOS, "View photos of the current image\nView Image Photos"},
    {ID_ADD_LOCALITIES_FOR_MINERAL,
     "Add new localities for a given mineral\nAdd Localities for a Mineral"},
    {ID_QUICKSEARCH_LOCALITY, "Show data on a locality\n.QuickSearch Localities"},
    {ID_QUICKSEARCH_MINERAL, "QuickSearch for a mineral.\nQuickSearch Mineral"},
    {ID_INFORMATION_PAGE, "Display the Information page\nInformation Page"},
    // A backslash, not a line feed: all of it is status text and the button has no tip.
    {ID_TOOL_NOT_ACTIVE, "Not used yet\\Not Active"},
    {ID_FILE_NEW, "Creates a new Orvane32 Report\nMineral &Index"},
    {ID_FILE_SAVE_AS, "Exports the active document to disk.\nSave As"},
    {ID_REPORT_BACK, "Show the report shown before this one in this session\nBack"},
    {ID_REPORT_FORWARD, "Show the report shown after this one in this session\nForward"},
    {ID_VIEW_ZOOM_IN, "Show the report larger\nZoom In"},
    {ID_VIEW_ZOOM_OUT, "Show the report smaller\nZoom Out"},
    {ID_VIEW_ZOOM_RESET, "Show the report at its normal size\nNormal Size"},
};
} // namespace

// This span and the three below view tables with static storage, so they stay valid for the whole
// run and the caller frees nothing.
std::span<const MenuDef> MainMenu() {
    return kMenus;
}
std::span<const AcceleratorDef> MainAccelerators() {
    return kAccelerators;
}
std::span<const int> ToolbarButtons() {
    return kToolbar;
}
std::span<const PromptDef> CommandPrompts() {
    return kPrompts;
}

const char* FindPrompt(int nId) {
    // A linear search in which the first match wins, so a second entry for an id would never be
    // found. The result points to a string literal; callers must allow for null, as for
    // ID_FILE_PRINT.
    for (const PromptDef& p : kPrompts) {
        if (p.m_nId == nId) {
            return p.m_pszPrompt;
        }
    }
    return nullptr;
}
