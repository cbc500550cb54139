#pragma once

#include "richtext/RtfSink.h"

#include <string>

// Records what a reader reports as one line of text, so a case is one string to compare:
// "[b fs22]text" for a run, "¶[qc]" for a paragraph mark, "|" for a cell, "/r2" for a
// row of two cells, "^" for a line break, "<png 4 1440x720>" for a picture.
class TraceSink final : public RtfSink {
public:
    void OnText(std::string_view utf8, const RtfCharFormat& cf) override;
    void OnLineBreak(const RtfCharFormat& cf) override;
    void OnParagraphEnd(const RtfParaFormat& pf, const RtfCharFormat& cf) override;
    void OnPageBreak() override;
    void OnCellEnd(const RtfParaFormat& pf, const RtfCharFormat& cf) override;
    void OnRowEnd(const RtfRowFormat& row) override;
    void OnPicture(const RtfPicture& pict, const RtfCharFormat& cf) override;
    void OnDocumentEnd(const RtfParaFormat& pf, const RtfCharFormat& cf) override;

    std::string m_strTrace;
    int m_nDocumentEnds = 0;

    // Formats that differ from the defaults, in a short fixed order.
    static std::string Describe(const RtfCharFormat& cf);
    static std::string Describe(const RtfParaFormat& pf);
};
