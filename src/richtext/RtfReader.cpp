/*
 * Runs a new RtfInterpreter for each read, so no parsing state carries over from one text to the
 * next.
 */
#include "richtext/RtfReader.h"

#include "richtext/RtfInterpreter.h"

RtfReader::RtfReader(RtfSink& sink, RtfReaderLimits limits) : m_sink(sink), m_limits(limits) {}

RtfReadResult RtfReader::Read(std::string_view rtf) {
    RtfInterpreter interpreter(m_sink, m_limits);
    return interpreter.Run(rtf);
}

RtfReadResult RtfReader::ReadUsingUp(std::string& rtf) {
    RtfReadResult result;
    {
        RtfInterpreter interpreter(m_sink, m_limits);
        result = interpreter.Run(rtf, rtf.data());
    }
    // Swapping frees the buffer; clear() would keep its capacity.
    std::string().swap(rtf);
    return result;
}
