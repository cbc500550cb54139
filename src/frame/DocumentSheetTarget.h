/*
 * Declares the adapter between the Reports sheet's target interface and a document, with file
 * opening left to a callback.
 */
#pragma once

#include "sheet/ReportsSheetTarget.h"

#include <filesystem>
#include <functional>

class COrvane32Doc;

// The Reports sheet's OK acts on the frame's active document through this.
class DocumentSheetTarget final : public ReportsSheetTarget {
public:
    using OpenFile = std::function<void(const std::filesystem::path& path)>;

    DocumentSheetTarget(COrvane32Doc& doc, OpenFile fnOpen);

    void ClearViewModified() override;
    void ShowMineralReport(const IndexEntry& entry) override;
    void ShowLocalitySearchReport(const std::string& strText) override;
    void OpenDocument(const std::filesystem::path& path) override;

private:
    // Held by reference and not owned: the document must outlive this object.
    COrvane32Doc& m_doc;
    OpenFile m_fnOpen;
};
