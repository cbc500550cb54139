#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class RtfSink;

// Bounds that keep a hostile file from costing more than linear time and bounded memory.
struct RtfReaderLimits {
    int m_nMaxDepth = 200;                      // deeper groups are read as their parent
    std::size_t m_nMaxPictureBytes = 64u << 20; // larger pictures are dropped
    std::size_t m_nMaxFieldInstruction = 4096;  // longer field instructions are cut
};

struct RtfReadResult {
    bool m_bRtf = false;      // the text began with "{\rtf"
    bool m_bBalanced = false; // every group was closed, none closed too often
    bool m_bDepthLimited = false;
    int m_nPicturesDropped = 0; // pictures over the size bound or of no known kind
};

// Reads RTF and drives a sink. Reads as much as it can of damaged text: unknown control
// words are ignored, missing braces are closed at the end, and text after the brace that
// closes the document is ignored.
class RtfReader final {
public:
    explicit RtfReader(RtfSink& sink, RtfReaderLimits limits = {});
    RtfReader(const RtfReader&) = delete;
    RtfReader& operator=(const RtfReader&) = delete;

    RtfReadResult Read(std::string_view rtf);
    // The same, giving the memory of `rtf` back to the system as it is read; `rtf` is left
    // empty. A long text then costs no more than the larger of itself and what is built of it.
    RtfReadResult ReadUsingUp(std::string& rtf);

private:
    RtfSink& m_sink;
    RtfReaderLimits m_limits;
};
