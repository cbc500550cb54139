#pragma once

#include "richtext/RtfSink.h"

#include <memory>
#include <string>

// Writes RTF 1.x from the same calls the reader makes: fonts and colours are gathered into
// their tables as they are met, so the whole document is known only at Finish().
// Text is written as ASCII with Windows-1252 bytes as \'xx and other characters as \uN.
// Pictures are written as given; the Qt bridge hands over PNG.
class RtfWriter final : public RtfSink {
public:
    RtfWriter();
    ~RtfWriter() override;
    RtfWriter(const RtfWriter&) = delete;
    RtfWriter& operator=(const RtfWriter&) = delete;

    void OnText(std::string_view utf8, const RtfCharFormat& cf) override;
    void OnLineBreak(const RtfCharFormat& cf) override;
    void OnParagraphEnd(const RtfParaFormat& pf, const RtfCharFormat& cf) override;
    void OnPageBreak() override;
    void OnCellEnd(const RtfParaFormat& pf, const RtfCharFormat& cf) override;
    void OnRowEnd(const RtfRowFormat& row) override;
    void OnPicture(const RtfPicture& pict, const RtfCharFormat& cf) override;
    void OnDocumentEnd(const RtfParaFormat& pf, const RtfCharFormat& cf) override;

    // The whole document; the writer starts afresh afterwards.
    std::string Finish();

private:
    struct State;
    std::unique_ptr<State> m_pState;
};
