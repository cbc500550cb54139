#pragma once

#include <filesystem>
#include <string>

class IndexEntry;

// What the Reports sheet's OK acts on: the main frame's active document and its view.
class ReportsSheetTarget {
public:
    virtual ~ReportsSheetTarget() = default;

    // Sets the view's modified flag to false, so replacing what it shows never asks to save.
    virtual void ClearViewModified() = 0;
    virtual void ShowMineralReport(const IndexEntry& entry) = 0;
    // Windows-1252 search text.
    virtual void ShowLocalitySearchReport(const std::string& strText) = 0;
    // Opens a file as a document through the application's open-document path.
    virtual void OpenDocument(const std::filesystem::path& path) = 0;
};
