/*
 * Passes the sheet's requests on to the document; opening a file is the one request that a
 * supplied callback can take over.
 */
#include "sheet/DocumentSheetTarget.h"

#include <utility>

#include "docview/COrvane32Doc.h"
#include "docview/COrvane32View.h"

DocumentSheetTarget::DocumentSheetTarget(COrvane32Doc& doc, OpenDocumentPath openDocument)
    : m_doc(doc), m_openDocument(std::move(openDocument)) {}

void DocumentSheetTarget::ClearViewModified() {
    // The document may have no view, in which case there is no flag to clear.
    if (COrvane32View* pView = m_doc.GetView()) {
        pView->document()->setModified(false);
    }
}

void DocumentSheetTarget::ShowMineralReport(const IndexEntry& entry) {
    m_doc.ShowMineralReport(entry);
}

void DocumentSheetTarget::ShowLocalitySearchReport(const std::string& strText) {
    m_doc.ShowLocalitySearchReport(strText);
}

void DocumentSheetTarget::OpenDocument(const std::string& strPath) {
    // An empty callback falls back to the document's own open.
    if (m_openDocument) {
        m_openDocument(strPath);
    } else {
        m_doc.OnOpenDocument(strPath);
    }
}
