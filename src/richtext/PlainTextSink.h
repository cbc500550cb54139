#pragma once

#include "richtext/RtfSink.h"

#include <string>

// Gathers the visible text of a document as UTF-8: paragraphs and rows end with '\n',
// cells are separated by '\t'; hidden text and pictures are left out.
class PlainTextSink final : public RtfSink {
public:
    void OnParagraphBegin(const RtfParaFormat& pf) override;
    void OnText(std::string_view utf8, const RtfCharFormat& cf) override;
    void OnLineBreak(const RtfCharFormat& cf) override;
    void OnParagraphEnd(const RtfParaFormat& pf, const RtfCharFormat& cf) override;
    void OnCellEnd(const RtfParaFormat& pf, const RtfCharFormat& cf) override;
    void OnRowEnd(const RtfRowFormat& row) override;
    void OnDocumentEnd(const RtfParaFormat& pf, const RtfCharFormat& cf) override;

    const std::string& Text() const { return m_strText; }
    std::string TakeText() { return std::move(m_strText); }

private:
    std::string m_strText;
    bool m_bCellOpen = false;
    bool m_bSpaceAfter = false;             // the paragraph just ended has space after it
    size_t m_nSpacedAt = std::string::npos; // where the current paragraph began after a blank line
};
