#include "richtext/PlainTextSink.h"

void PlainTextSink::OnParagraphBegin(const RtfParaFormat& pf) {
    // Space between two paragraphs is a blank line in plain text, so paragraphs stay
    // apart; one blank line however much space there is.
    const bool spaced = m_bSpaceAfter || (pf.m_nSpaceBefore > 0 && !pf.m_bInTable);
    m_bSpaceAfter = false;
    m_nSpacedAt = std::string::npos;
    if (spaced && !m_strText.empty() && !m_strText.ends_with("\n\n") && m_strText.back() == '\n') {
        m_strText += '\n';
        m_nSpacedAt = m_strText.size();
    }
}

void PlainTextSink::OnText(std::string_view utf8, const RtfCharFormat& cf) {
    if (!cf.m_bHidden) {
        m_strText.append(utf8);
    }
}

void PlainTextSink::OnLineBreak(const RtfCharFormat& cf) {
    if (!cf.m_bHidden) {
        m_strText += '\n';
    }
}

void PlainTextSink::OnParagraphEnd(const RtfParaFormat& pf, const RtfCharFormat& cf) {
    (void)cf;
    // An empty paragraph after a blank line for spacing is that blank line.
    const bool emptyAfterSpace = m_nSpacedAt == m_strText.size();
    m_nSpacedAt = std::string::npos;
    if (emptyAfterSpace) {
        m_bSpaceAfter = false;
        return;
    }
    // Paragraphs inside a cell stay on the row's line.
    m_strText += pf.m_bInTable ? ' ' : '\n';
    m_bSpaceAfter = !pf.m_bInTable && pf.m_nSpaceAfter > 0;
}

void PlainTextSink::OnCellEnd(const RtfParaFormat& pf, const RtfCharFormat& cf) {
    (void)pf;
    (void)cf;
    m_strText += '\t';
    m_bCellOpen = true;
}

void PlainTextSink::OnRowEnd(const RtfRowFormat& row) {
    (void)row;
    if (m_bCellOpen && !m_strText.empty() && m_strText.back() == '\t') {
        m_strText.back() = '\n';
    } else {
        m_strText += '\n';
    }
    m_bCellOpen = false;
}

void PlainTextSink::OnDocumentEnd(const RtfParaFormat& pf, const RtfCharFormat& cf) {
    (void)pf;
    (void)cf;
    // A row the document never ended still ends its line.
    if (m_bCellOpen && !m_strText.empty() && m_strText.back() == '\t') {
        m_strText.back() = '\n';
    }
}
