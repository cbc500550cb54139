#pragma once

#include "richtext/RtfSink.h"

#include <functional>
#include <vector>

// Keeps what a part of a document reports so it can be shown later: footnotes are kept
// until the end of the text, where they are shown.
class RtfEventRecorder final : public RtfSink {
public:
    void OnParagraphBegin(const RtfParaFormat& pf) override;
    void OnText(std::string_view utf8, const RtfCharFormat& cf) override;
    void OnLineBreak(const RtfCharFormat& cf) override;
    // Recorded paragraphs leave any table they were in.
    void OnParagraphEnd(const RtfParaFormat& pf, const RtfCharFormat& cf) override;
    void OnCellEnd(const RtfParaFormat& pf, const RtfCharFormat& cf) override;
    void OnPicture(const RtfPicture& pict, const RtfCharFormat& cf) override;

    bool Empty() const { return m_vecEvents.empty(); }
    void Replay(RtfSink& sink) const;

private:
    std::vector<std::function<void(RtfSink&)>> m_vecEvents;
};
