#pragma once

#include <functional>
#include <string>

#include "sheet/ReportsSheetTarget.h"

class COrvane32Doc;

// The sheet's OK acting on the report document and its view.
class DocumentSheetTarget final : public ReportsSheetTarget {
public:
    using OpenDocumentPath = std::function<void(const std::string& strPath)>;

    // `openDocument` is the application's open path; when empty the document opens the file.
    DocumentSheetTarget(COrvane32Doc& doc, OpenDocumentPath openDocument);

    void ClearViewModified() override;
    void ShowMineralReport(const IndexEntry& entry) override;
    void ShowLocalitySearchReport(const std::string& strText) override;
    void OpenDocument(const std::string& strPath) override;

private:
    COrvane32Doc& m_doc;
    OpenDocumentPath m_openDocument;
};
