#pragma once

#include <QDialog>

#include <string>

class IndexEntry;

// "Mineral Entry Editor" (dialog 183) for the current entry: its lines as the data file holds
// them. The database is read-only, so the box only shows the text; OK and Cancel close it.
class CMineralEntryDlg final : public QDialog {
    Q_OBJECT
public:
    explicit CMineralEntryDlg(const IndexEntry& entry, QWidget* pParent = nullptr);

    // The entry's lines from its "@" line up to the next entry, joined by line feeds
    // (Windows-1252); empty when the data file cannot be read.
    static std::string ReadEntryText(const IndexEntry& entry);
};
