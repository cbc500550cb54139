#pragma once

struct AppSettings;
class DocTypeOptionsSet;
class DocTypeTable;
class MineralIndex;
class ReportHistory;
class ReportMessages;
struct DocumentStartOptions;

// What the report document works with, all owned by the application object and borrowed
// for the document's whole life.
struct ReportContext {
    MineralIndex& m_index;
    ReportHistory& m_history;
    AppSettings& m_settings;
    // Message boxes of the report operations and of the open path.
    ReportMessages& m_messages;
    DocTypeTable& m_docTypes;
    // Word-wrap mode and bar layout per group of document types.
    DocTypeOptionsSet& m_typeOptions;
    // The command line's text flag, the type of a new document, the MS-DOS text choice.
    DocumentStartOptions& m_startOptions;
};
