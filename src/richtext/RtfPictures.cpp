/*
 * Collects one picture in m_pict and hands it to the sink. Control words set its kind and sizes,
 * hex text and binary data both append to m_strData up to m_nMaxPictureBytes, and EmitPicture()
 * then delivers the whole or drops it. The display size is worked out on demand from the stored
 * fields.
 */
#include "richtext/RtfInterpreter.h"

void RtfInterpreter::PictureWord(RtfWord word, const RtfToken& token) {
    const int v = token.m_nParam;
    switch (word) {
    case RtfWord::pngblip:
        m_pict.m_eKind = RtfPictureKind::Png;
        break;
    case RtfWord::jpegblip:
        m_pict.m_eKind = RtfPictureKind::Jpeg;
        break;
    case RtfWord::emfblip:
        m_pict.m_eKind = RtfPictureKind::Emf;
        break;
    case RtfWord::wmetafile:
        m_pict.m_eKind = RtfPictureKind::Wmf;
        break;
    case RtfWord::dibitmap:
    case RtfWord::wbitmap:
        m_pict.m_eKind = RtfPictureKind::Bitmap;
        break;
    case RtfWord::macpict:
        m_pict.m_eKind = RtfPictureKind::MacPict;
        break;
    case RtfWord::picw:
        m_pict.m_nWidth = ClampParam(v, 0, 1 << 20);
        break;
    case RtfWord::pich:
        m_pict.m_nHeight = ClampParam(v, 0, 1 << 20);
        break;
    case RtfWord::picwgoal:
        m_pict.m_nGoalWidth = ClampParam(v, 0, kMaxTwips);
        break;
    case RtfWord::pichgoal:
        m_pict.m_nGoalHeight = ClampParam(v, 0, kMaxTwips);
        break;
    case RtfWord::picscalex:
        m_pict.m_nScaleX = ClampParam(v, 1, 1000);
        break;
    case RtfWord::picscaley:
        m_pict.m_nScaleY = ClampParam(v, 1, 1000);
        break;
    default:
        break;
    }
}

void RtfInterpreter::PictureText(std::string_view text) {
    for (char c : text) {
        int v = -1;
        if (c >= '0' && c <= '9') {
            v = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            v = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            v = c - 'A' + 10;
        }
        // Spaces and other bytes that are not hex digits are passed over without breaking a pair.
        if (v < 0) {
            continue;
        }
        // A digit pair may be split over two calls, so the first half waits in a member: '4' then
        // 'f' gives 4 * 16 + 15 = 79.
        if (m_nPictNibble < 0) {
            m_nPictNibble = v;
        } else {
            if (m_pict.m_strData.size() < m_limits.m_nMaxPictureBytes) {
                m_pict.m_strData += static_cast<char>(m_nPictNibble * 16 + v);
            } else {
                m_bPictTooBig = true;
            }
            m_nPictNibble = -1;
        }
    }
}

void RtfInterpreter::PictureBinary(std::string_view data) {
    // The min() keeps the unsigned subtraction from wrapping if the data is already over the
    // limit.
    const std::size_t room = m_limits.m_nMaxPictureBytes -
                             std::min(m_pict.m_strData.size(), m_limits.m_nMaxPictureBytes);
    if (data.size() > room) {
        m_bPictTooBig = true;
    }
    // What fits is still appended, though the flag makes EmitPicture() drop the picture.
    m_pict.m_strData.append(data.substr(0, room));
}

void RtfInterpreter::EmitPicture() {
    // A picture without data counts as dropped too.
    if (m_bPictTooBig || m_pict.m_eKind == RtfPictureKind::Unknown || m_pict.m_strData.empty()) {
        ++m_result.m_nPicturesDropped;
        m_pict = RtfPicture{};
        return;
    }
    // Text before the picture must reach the sink ahead of it.
    Flush();
    // The picture belongs to the text around it, one level out.
    const RtfGroupState& outer = m_stack[m_stack.size() - 2];
    if (!m_bParaOpen) {
        m_bParaOpen = true;
        m_pSink->OnParagraphBegin(outer.m_pf);
    }
    m_pSink->OnPicture(m_pict, outer.m_cf);
    m_pict = RtfPicture{};
}

namespace {

// One side in twips: the goal if the file gives one, else the picture's own size (0.01 mm for
// metafiles, pixels otherwise), scaled and capped.
int DisplayTwips(RtfPictureKind kind, int goal, int size, int scale) {
    // A long long, because 1048576 pixels * 15 * a scale of 1000 exceeds an int. At 100 percent,
    // 200 pixels give 3000 twips and a metafile size of 2540 gives 1440, which 50 percent turns
    // into 720.
    long long natural = goal;
    if (natural <= 0) {
        natural = (kind == RtfPictureKind::Wmf || kind == RtfPictureKind::Emf)
                      ? static_cast<long long>(size) * 1440 / 2540
                      : static_cast<long long>(size) * 15;
    }
    return static_cast<int>(std::min<long long>(natural * scale / 100, 1 << 24));
}

} // namespace

int RtfPicture::DisplayWidth() const {
    return DisplayTwips(m_eKind, m_nGoalWidth, m_nWidth, m_nScaleX);
}

int RtfPicture::DisplayHeight() const {
    return DisplayTwips(m_eKind, m_nGoalHeight, m_nHeight, m_nScaleY);
}
