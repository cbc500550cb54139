/*
 * Stores sink calls as closures and plays them back in order into another sink, which is how
 * footnotes reach the end of the document.
 */
#include "richtext/RtfEventRecorder.h"

#include <string>

void RtfEventRecorder::OnParagraphBegin(const RtfParaFormat& pf) {
    RtfParaFormat outside = pf;
    outside.m_bInTable = false;
    m_vecEvents.emplace_back([outside](RtfSink& sink) { sink.OnParagraphBegin(outside); });
}

void RtfEventRecorder::OnText(std::string_view utf8, const RtfCharFormat& cf) {
    // The text is copied into the closure because the view may not outlive this call, while the
    // replay comes much later.
    m_vecEvents.emplace_back(
        [text = std::string(utf8), cf](RtfSink& sink) { sink.OnText(text, cf); });
}

void RtfEventRecorder::OnLineBreak(const RtfCharFormat& cf) {
    m_vecEvents.emplace_back([cf](RtfSink& sink) { sink.OnLineBreak(cf); });
}

void RtfEventRecorder::OnParagraphEnd(const RtfParaFormat& pf, const RtfCharFormat& cf) {
    RtfParaFormat outside = pf;
    outside.m_bInTable = false;
    m_vecEvents.emplace_back([outside, cf](RtfSink& sink) { sink.OnParagraphEnd(outside, cf); });
}

void RtfEventRecorder::OnCellEnd(const RtfParaFormat& pf, const RtfCharFormat& cf) {
    // A cell becomes a plain paragraph, since no row end is recorded to complete a table.
    OnParagraphEnd(pf, cf);
}

void RtfEventRecorder::OnPicture(const RtfPicture& pict, const RtfCharFormat& cf) {
    m_vecEvents.emplace_back([pict, cf](RtfSink& sink) { sink.OnPicture(pict, cf); });
}

void RtfEventRecorder::Replay(RtfSink& sink) const {
    for (const auto& event : m_vecEvents) {
        event(sink);
    }
}
