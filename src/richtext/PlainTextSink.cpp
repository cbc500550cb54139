#include "richtext/PlainTextSink.h"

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
    // Paragraphs inside a cell stay on the row's line.
    m_strText += pf.m_bInTable ? ' ' : '\n';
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
