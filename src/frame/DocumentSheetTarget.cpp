/*
 * Passes the sheet's requests on to one document, except for opening a file, which goes to the
 * callback given at construction.
 */
#include "DocumentSheetTarget.h"

#include "docview/COrvane32Doc.h"
#include "docview/COrvane32View.h"

DocumentSheetTarget::DocumentSheetTarget(COrvane32Doc& doc, OpenFile fnOpen)
    : m_doc(doc), m_fnOpen(std::move(fnOpen)) {}

void DocumentSheetTarget::ClearViewModified() {
    m_doc.SetModifiedFlag(false);
}

void DocumentSheetTarget::ShowMineralReport(const IndexEntry& entry) {
    m_doc.ShowMineralReport(entry);
}

void DocumentSheetTarget::ShowLocalitySearchReport(const std::string& strText) {
    m_doc.ShowLocalitySearchReport(strText);
}

void DocumentSheetTarget::OpenDocument(const std::filesystem::path& path) {
    // Without a callback the request is dropped; calling an empty std::function would throw.
    if (m_fnOpen) {
        m_fnOpen(path);
    }
}
