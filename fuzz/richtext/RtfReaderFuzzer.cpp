#include "richtext/PlainTextSink.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Table rows the document left open are closed by the writer, which changes the breaks
// between cells but never the words.
std::string Words(const std::string& text) {
    std::string out;
    bool space = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n') {
            space = !out.empty();
        } else {
            if (space) {
                out += ' ';
                space = false;
            }
            out += c;
        }
    }
    return out;
}

} // namespace

// Reads any bytes as RTF, and what the writer makes of them a second time: neither may
// crash, hang or read out of bounds, and the rewritten text must read back the same.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view rtf(reinterpret_cast<const char*>(data), size);
    RtfReaderLimits limits;
    limits.m_nMaxPictureBytes = 1u << 20;

    PlainTextSink text;
    RtfReader(text, limits).Read(rtf);

    RtfWriter writer;
    RtfReader(writer, limits).Read(rtf);
    const std::string written = writer.Finish();
    PlainTextSink again;
    RtfReader(again, limits).Read(written);
    if (Words(again.Text()) != Words(text.Text()) && rtf.substr(0, 5) == "{\\rtf") {
        // Only a document the reader took whole must come back whole.
        const RtfReadResult result = RtfReader(text, limits).Read(rtf);
        if (result.m_bBalanced && !result.m_bDepthLimited && result.m_nPicturesDropped == 0) {
            __builtin_trap();
        }
    }
    return 0;
}
