/*
 * Turns the reader's reports into one string that tests can compare. Each report appends its mark
 * to m_strTrace in the order of arrival, and the two Describe overloads put into words just what
 * differs from the default format. The fixed order of their items matters: equal formats must give
 * equal strings.
 */
#include "TraceSink.h"

#include <cstdio>

namespace {

// The blank goes in front of an item when something is already there, so a default format stays an
// empty string, which the callers test to leave out the brackets.
void Add(std::string& out, const std::string& item) {
    if (!out.empty()) {
        out += ' ';
    }
    out += item;
}

std::string Hex(const RtfColor& cr) {
    char buf[16];
    std::snprintf(buf, sizeof(buf), "#%02x%02x%02x", cr.m_nRed, cr.m_nGreen, cr.m_nBlue);
    return buf;
}

} // namespace

std::string TraceSink::Describe(const RtfCharFormat& cf) {
    std::string out;
    if (!cf.m_strFace.empty()) {
        Add(out, "f=" + cf.m_strFace);
    }
    // Sizes are in half points: 24 is the default of 12 points and goes unmentioned, while \fs48
    // shows as fs48.
    if (cf.m_nHalfPoints != 24) {
        Add(out, "fs" + std::to_string(cf.m_nHalfPoints));
    }
    if (cf.m_bBold) {
        Add(out, "b");
    }
    if (cf.m_bItalic) {
        Add(out, "i");
    }
    if (cf.m_eUnderline != RtfUnderline::None) {
        // The enum's number follows the name, so a double underline and a single one give
        // different traces.
        Add(out, "ul" + std::to_string(static_cast<int>(cf.m_eUnderline)));
    }
    if (cf.m_bStrike) {
        Add(out, "strike");
    }
    if (cf.m_bHidden) {
        Add(out, "v");
    }
    if (cf.m_bCaps) {
        Add(out, "caps");
    }
    if (cf.m_bSmallCaps) {
        Add(out, "scaps");
    }
    if (cf.m_eVertical == RtfVertical::Super) {
        Add(out, "super");
    } else if (cf.m_eVertical == RtfVertical::Sub) {
        Add(out, "sub");
    }
    if (cf.m_nOffsetHalfPoints > 0) {
        Add(out, "up" + std::to_string(cf.m_nOffsetHalfPoints));
    } else if (cf.m_nOffsetHalfPoints < 0) {
        // The sign moves into the word: an offset of -5 prints as dn5, the way RTF writes it.
        Add(out, "dn" + std::to_string(-cf.m_nOffsetHalfPoints));
    }
    if (!cf.m_crText.m_bAuto) {
        Add(out, "cf" + Hex(cf.m_crText));
    }
    if (!cf.m_crBack.m_bAuto) {
        Add(out, "cb" + Hex(cf.m_crBack));
    }
    if (!cf.m_strLink.empty()) {
        Add(out, "link=" + cf.m_strLink);
    }
    return out;
}

std::string TraceSink::Describe(const RtfParaFormat& pf) {
    std::string out;
    // Indexed by the enum's value, so the order here must follow RtfAlign.
    static const char* const kAlign[] = {"", "qc", "qr", "qj"};
    if (pf.m_eAlign != RtfAlign::Left) {
        Add(out, kAlign[static_cast<int>(pf.m_eAlign)]);
    }
    if (pf.m_nLeftIndent != 0) {
        Add(out, "li" + std::to_string(pf.m_nLeftIndent));
    }
    if (pf.m_nRightIndent != 0) {
        Add(out, "ri" + std::to_string(pf.m_nRightIndent));
    }
    if (pf.m_nFirstIndent != 0) {
        Add(out, "fi" + std::to_string(pf.m_nFirstIndent));
    }
    if (pf.m_nSpaceBefore != 0) {
        Add(out, "sb" + std::to_string(pf.m_nSpaceBefore));
    }
    if (pf.m_nSpaceAfter != 0) {
        Add(out, "sa" + std::to_string(pf.m_nSpaceAfter));
    }
    if (pf.m_nLineSpacing != 0) {
        // The m tells a multiple of the line height from a distance: \sl480\slmult1 gives sl480m
        // and \sl480 alone gives sl480.
        Add(out, "sl" + std::to_string(pf.m_nLineSpacing) + (pf.m_bLineMultiple ? "m" : ""));
    }
    static const char* const kTab[] = {"", "c", "r", "d"};
    for (const RtfTabStop& tab : pf.m_vecTabs) {
        Add(out, std::string("tx") + kTab[static_cast<int>(tab.m_eKind)] +
                     std::to_string(tab.m_nPosition));
    }
    if (pf.m_bKeep) {
        Add(out, "keep");
    }
    if (pf.m_bKeepNext) {
        Add(out, "keepn");
    }
    if (pf.m_bPageBreakBefore) {
        Add(out, "pagebb");
    }
    if (pf.m_bInTable) {
        Add(out, "intbl");
    }
    return out;
}

// The format is repeated for each call, so the trace also shows where the reader divides formatted
// text: "[b]ab" for one call, "[b]a[b]b" for two.
void TraceSink::OnText(std::string_view utf8, const RtfCharFormat& cf) {
    const std::string format = Describe(cf);
    if (!format.empty()) {
        m_strTrace += "[" + format + "]";
    }
    m_strTrace.append(utf8);
}

void TraceSink::OnLineBreak(const RtfCharFormat&) {
    m_strTrace += "^";
}

void TraceSink::OnParagraphEnd(const RtfParaFormat& pf, const RtfCharFormat&) {
    const std::string format = Describe(pf);
    m_strTrace += format.empty() ? "¶" : "¶[" + format + "]";
}

void TraceSink::OnPageBreak() {
    m_strTrace += "~page~";
}

// Neither the paragraph nor the character format of a cell's end is recorded, so traces that agree
// say nothing about those two.
void TraceSink::OnCellEnd(const RtfParaFormat&, const RtfCharFormat&) {
    m_strTrace += "|";
}

void TraceSink::OnRowEnd(const RtfRowFormat& row) {
    m_strTrace += "/r" + std::to_string(row.m_vecCells.size());
}

void TraceSink::OnPicture(const RtfPicture& pict, const RtfCharFormat&) {
    // Indexed by the picture kind, so a new kind needs its name at the matching place.
    static const char* const kKind[] = {"png", "jpeg", "wmf", "emf", "bmp", "pict", "?"};
    m_strTrace += std::string("<") + kKind[static_cast<int>(pict.m_eKind)] + " " +
                  std::to_string(pict.m_strData.size()) + " " +
                  std::to_string(pict.DisplayWidth()) + "x" + std::to_string(pict.DisplayHeight()) +
                  ">";
}

// The end is counted and leaves no mark, so a test can check how often it came without a change in
// the expected trace.
void TraceSink::OnDocumentEnd(const RtfParaFormat&, const RtfCharFormat&) {
    ++m_nDocumentEnds;
}
