/*
 * Gives names to the numbers that tie code to menus, dialogs, strings and controls. Each kind is
 * looked up separately, so a number may recur across kinds, as 194 does for a command, a string
 * and a dialog. Within one kind a clash matters: two commands with one number can't be told apart.
 * The constants have internal linkage, so several source files can include them without duplicate
 * definitions.
 */
#pragma once

// Resource numbers of the program: commands, strings, dialogs, controls, bitmaps and menus.
// The numbers are the program's own and appear in settings, help anchors and tests.

// Document template (menu, accelerators, icon, document strings), toolbar, menus.
constexpr int IDR_MAINFRAME = 128;
constexpr int IDR_TOOLBAR = 140;
constexpr int IDR_TEXT_POPUP = 152;

// Dialogs.
constexpr int IDD_PAGE_SETUP = 150;
constexpr int IDD_LOADING = 157;
constexpr int IDD_ABOUTBOX = 172;
constexpr int IDD_MINERAL_ENTRY_EDITOR = 183;
constexpr int IDD_ADD_MINERALS_AT_LOCALITY = 186;
constexpr int IDD_INDEXING_PROGRESS = 188;
constexpr int IDD_TIP = 193;
constexpr int IDD_ADD_LOCALITIES = 195;
constexpr int IDD_ADD_NEW_MINERAL = 196;
constexpr int IDD_INPUT = 237;

// Bitmaps.
constexpr int IDB_LOCALITY_TREE = 201;
constexpr int IDB_ARTICLES_LARGE = 203;
constexpr int IDB_ARTICLES_SMALL = 204;
constexpr int IDB_ABOUT = 222;
constexpr int IDB_WAIT = 228;

// Controls.
constexpr int IDC_LOADPROGRESS = 1033;
constexpr int IDC_INPUT_EDIT = 1055;
// This is -1 in 16 bits, the number shared by labels that code never looks up, so it can't pick
// out a single control.
constexpr int IDC_STATIC = 65535;

// Framework commands.
constexpr int ID_FILE_NEW = 57600;
// The numbers from 0xE100 up are fixed by MFC, whose own handlers are bound to them. Renumbering
// one cuts it off from the framework's handling.
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_FILE_SAVE = 57603;
constexpr int ID_FILE_SAVE_AS = 57604;
constexpr int ID_FILE_PRINT = 57607;
constexpr int ID_FILE_PRINT_DIRECT = 57608;
constexpr int ID_FILE_PRINT_PREVIEW = 57609;
constexpr int ID_FILE_SEND_MAIL = 57612;
constexpr int ID_EDIT_COPY = 57634;
constexpr int ID_EDIT_FIND = 57636;
constexpr int ID_EDIT_REPEAT = 57640;
constexpr int ID_EDIT_SELECT_ALL = 57642;
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_APP_EXIT = 57665;
constexpr int ID_HELP_INDEX = 57666;
constexpr int ID_CONTEXT_HELP = 57669;
constexpr int ID_HELP = 57670;
constexpr int ID_DEFAULT_HELP = 57671;
constexpr int ID_OLE_EDIT_PROPERTIES = 57860;
// Equal to AFX_IDW_TOOLBAR (0xE800 is 59392). MFC shows or hides the bar whose window id is the
// command's number, so the two must change together.
constexpr int ID_VIEW_TOOLBAR = 59392;
constexpr int ID_VIEW_STATUS_BAR = 59393;
// 0x8000, the bottom of the range MFC leaves to a program's own commands, though it is listed here
// with the framework's.
constexpr int ID_CANCEL_EDIT_CNTR = 32768;

// Program commands.
constexpr int ID_FILE_PAGE_SETUP = 32771;
constexpr int ID_NOTHING_32801 = 32801;
constexpr int ID_OBJECT_VERB_PLACEHOLDER = 32811;
constexpr int ID_NOTHING_32812 = 32812;
constexpr int ID_REPORTS_SHEET = 32816;
constexpr int ID_SHOW_HIGHLIGHTED_MINERAL = 32818;
constexpr int ID_EDIT_MINERAL_ENTRY = 32819;
constexpr int ID_SHOW_NEXT_ENTRY = 32820;
constexpr int ID_SHOW_PREVIOUS_ENTRY = 32821;
constexpr int ID_INDEX_IMPORT_DOS = 32822;
constexpr int ID_INDEX_EXPORT_DOS = 32823;
constexpr int ID_LOCALITY_BROWSER = 32824;
constexpr int ID_SHOW_HIGHLIGHTED_LOCALITY = 32825;
constexpr int ID_INDEX_REBUILD_LOCALITY = 32826;
constexpr int ID_ADD_MINERALS_AT_LOCALITY = 32828;
constexpr int ID_NOTHING_32829 = 32829;
constexpr int ID_SHOW_LAST_REPORT = 32830;
constexpr int ID_INDEX_REBUILD_MAIN = 32831;
constexpr int ID_PROPERTY_SEARCH = 32843;
constexpr int ID_TEXT_ARTICLES = 32844;
constexpr int ID_F12_UNHANDLED = 32846;
constexpr int ID_TOOL_32861 = 32861;
constexpr int ID_TOOL_32871 = 32871;
constexpr int ID_VIEW_IMAGE_PHOTOS = 32872;
constexpr int ID_ADD_NEW_MINERAL = 32875;
constexpr int ID_ADD_LOCALITIES_FOR_MINERAL = 32877;
constexpr int ID_QUICKSEARCH_LOCALITY = 32879;
constexpr int ID_QUICKSEARCH_MINERAL = 32880;
constexpr int ID_INFORMATION_PAGE = 32882;
constexpr int ID_TOOL_NOT_ACTIVE = 32883;
constexpr int ID_TOOL_32884 = 32884;
constexpr int ID_TOOL_32885 = 32885;
// Lies far below the other commands, so a range test starting at 32768 misses it.
constexpr int ID_TIP_OF_THE_DAY = 194;
// Commands of this edition: the session's report trail and the view's zoom.
constexpr int ID_REPORT_BACK = 33001;
// This block starts above 32885, the highest number in the list before it, so it meets none of
// those commands.
constexpr int ID_REPORT_FORWARD = 33002;
constexpr int ID_VIEW_ZOOM_IN = 33003;
constexpr int ID_VIEW_ZOOM_OUT = 33004;
constexpr int ID_VIEW_ZOOM_RESET = 33005;

// Strings.
constexpr int IDS_OLE_INIT_FAILED = 100;
constexpr int IDS_INVALID_MEASUREMENT = 103;
constexpr int IDS_PROGRESS_DONE = 104;
constexpr int IDS_PROGRESS_PERCENT = 105;
constexpr int IDS_RICHED_LOAD_FAILED = 108;
constexpr int IDS_RICH_DEFAULT_FONT = 109;
constexpr int IDS_TEXT_DEFAULT_FONT = 111;
constexpr int IDS_FORMATTING = 115;
constexpr int IDS_MEASUREMENT_RANGE = 119;
// The same number as IDR_MAINFRAME, because an MFC document template loads its string, menu and
// accelerators under one id.
constexpr int IDS_DOC_TEMPLATE = 128;
constexpr int IDS_FINISHED_SEARCHING = 164;
// Equal to ID_TIP_OF_THE_DAY: MFC takes a command's status bar prompt from the string with the
// command's number.
constexpr int IDS_TIP_PROMPT = 194;
constexpr int IDS_TIP_MENU_ITEM = 195;
constexpr int IDS_TIPS_MISSING = 197;
constexpr int IDS_TIPS_TROUBLE = 198;
constexpr int IDS_HELP_MENU = 199;
// MFC's own number (0xF000) for the title of its Open dialog, well above the program's strings.
constexpr int AFX_IDS_OPENFILE = 61440;

// Reports sheet pages and the tip of the day. Control ids repeat between pages.
constexpr int IDD_PAGE_MINERALS = 177;
constexpr int IDD_PAGE_LOCALITIES = 178;
constexpr int IDD_PAGE_SEARCH = 179;
constexpr int IDD_PAGE_ARTICLES = 180;
constexpr int IDD_PAGE_OPTIONS = 182;
constexpr int IDD_PAGE_INFORMATION = 194;
constexpr int IDB_TIP_BULB = 224;
constexpr int IDB_TIP_BACKGROUND = 236;
constexpr int IDC_MINERAL_LIST = 1036;
constexpr int IDC_MINERAL_NAME = 1037;
constexpr int IDC_SHOW_VARIETIES = 1038;
constexpr int IDC_SHOW_SYNONYMS = 1039;
constexpr int IDC_RANGE = 1042;
constexpr int IDC_PATTERN = 1046;
constexpr int IDC_SHOW_LOCALITIES_IN_REPORT = 1048;
constexpr int IDC_ITEMS_SHOWN = 1063;
constexpr int IDC_LOCALITY_ORDER = 1081;
// Also the number of IDC_SHOW_SYNONYMS. A control number means something only together with its
// dialog, and one switch can't have both as case labels.
constexpr int IDC_LOCALITY_TREE = 1039;
constexpr int IDC_LOCALITY_NAME_PART = 1040;
constexpr int IDC_REGION = 1041;
constexpr int IDC_SEARCH_TYPE = 1042;
// Shares 1055 with IDC_INPUT_EDIT, which belongs to another group of controls.
constexpr int IDC_LOCALITY_SEARCH_TEXT = 1055;
constexpr int IDC_BUILD_LIST = 1070;
constexpr int IDC_SEARCH_RESULTS = 1075;
constexpr int IDC_SEARCH_ITEMS = 1076;
constexpr int IDC_SEARCH_PARAMETERS = 1077;
constexpr int IDC_SEARCH_BUTTON = 1078;
constexpr int IDC_LIST_STYLE = 1019;
constexpr int IDC_ARTICLE_LIST = 1079;
// Shares 1019 with IDC_LIST_STYLE, so look it up through its own page.
constexpr int IDC_REGIONS_OFFERED = 1019;
constexpr int IDC_SUBHEADING_FONT = 1006;
constexpr int IDC_TITLE_FONT = 1086;
constexpr int IDC_BODY_FONT = 1089;
constexpr int IDC_DATABASE_FIELDS = 1082;
constexpr int IDC_STATISTICS = 1088;
constexpr int IDC_TIP_STARTUP = 1001;
constexpr int IDC_NEXT_TIP = 1002;
constexpr int IDC_TIP_STRING = 1004;
constexpr int IDC_TIP_PICTURE = 1099;

// Bars.
constexpr int AFX_IDW_TOOLBAR = 0xE800;
// Paired with ID_VIEW_STATUS_BAR, 59393, in the same way as the toolbar.
constexpr int AFX_IDW_STATUS_BAR = 0xE801;
