#pragma once

#include "docview/CChoiceBox.h"

#include <QString>
#include <QStringList>

#include <string>

class DocTypeTable;
class QWidget;

// What the file dialogs remember during one run.
struct FileDialogState {
    // The open list's position chosen last, 1-based.
    int m_nOpenFilterIndex = 1;
    // The folder saved to last; empty until the first save.
    std::string m_strLastSaveFolder;
};

// The dialog's name filters for the type list: "label (pattern)", the pattern added where the
// label does not end with it already.
QStringList FileDialogNameFilters(DocTypeTable& table, bool forOpen);

// The list position (1-based) a dialog shows first: for open the remembered one; for save the
// given type's, else Word 6's, else rich text's, else the first.
int InitialFilterPosition(DocTypeTable& table, const FileDialogState& state, bool forOpen,
                          int type);

// The name a report is saved under by default: the title up to its first blank, '#', '%',
// ';', '/' or '\', "Untitled" when that leaves nothing, and the type's extension.
std::string DefaultSaveName(const std::string& title, int type);

// The folder a save dialog starts in: the one saved to last, else the user's documents folder.
QString SaveStartFolder(const FileDialogState& state);

// The application's file dialog over the document types. `fileName` (a local path, or a bare
// name for the start folder) comes back as the chosen path; `type`, when given, starts the
// list and comes back as the type chosen. True when the user pressed OK.
bool PromptFileName(QWidget* parent, const DialogRun& run, DocTypeTable& table,
                    FileDialogState& state, std::string& fileName, const QString& title,
                    bool forOpen, int* type);
