#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the RTF reader hands to whoever builds a document from it, and what the writer takes.
// Text is UTF-8; lengths are twips (1440 per inch) unless a name says otherwise.

struct RtfColor {
    bool m_bAuto = true; // the reader's "automatic" colour: the viewer's default
    uint8_t m_nRed = 0;
    uint8_t m_nGreen = 0;
    uint8_t m_nBlue = 0;

    static RtfColor Rgb(uint8_t r, uint8_t g, uint8_t b) { return RtfColor{false, r, g, b}; }
    bool operator==(const RtfColor&) const = default;
};

enum class RtfUnderline : uint8_t { None, Single, Words, Double, Dotted, Dash, Wave, Thick };
enum class RtfVertical : uint8_t { Normal, Super, Sub };
enum class RtfFontFamily : uint8_t { Nil, Roman, Swiss, Modern, Script, Decor, Tech, Bidi };

struct RtfCharFormat {
    std::string m_strFace; // face name; empty when the document names none
    RtfFontFamily m_eFamily = RtfFontFamily::Nil;
    int m_nPitch = 0;   // \fprq: 0 default, 1 fixed, 2 variable
    int m_nCharset = 0; // \fcharset of the face
    int m_nHalfPoints = 24;
    int m_nOffsetHalfPoints = 0; // baseline shift: \up positive, \dn negative
    bool m_bBold = false;
    bool m_bItalic = false;
    bool m_bStrike = false;
    bool m_bHidden = false;
    bool m_bCaps = false;
    bool m_bSmallCaps = false;
    RtfUnderline m_eUnderline = RtfUnderline::None;
    RtfVertical m_eVertical = RtfVertical::Normal;
    RtfColor m_crText;
    RtfColor m_crBack;
    std::string m_strLink; // target of a HYPERLINK field whose result this text is

    bool operator==(const RtfCharFormat&) const = default;
};

enum class RtfAlign : uint8_t { Left, Center, Right, Justify };
enum class RtfTabKind : uint8_t { Left, Center, Right, Decimal };

struct RtfTabStop {
    int m_nPosition = 0;
    RtfTabKind m_eKind = RtfTabKind::Left;
    bool operator==(const RtfTabStop&) const = default;
};

struct RtfParaFormat {
    RtfAlign m_eAlign = RtfAlign::Left;
    int m_nLeftIndent = 0;
    int m_nRightIndent = 0;
    int m_nFirstIndent = 0; // relative to the left indent, may be negative
    int m_nSpaceBefore = 0;
    int m_nSpaceAfter = 0;
    int m_nLineSpacing = 0;       // \sl: 0 single; > 0 at least; < 0 exactly
    bool m_bLineMultiple = false; // \slmult1: m_nLineSpacing is 240ths of a line
    std::vector<RtfTabStop> m_vecTabs;
    bool m_bKeep = false;
    bool m_bKeepNext = false;
    bool m_bPageBreakBefore = false;
    bool m_bInTable = false;

    bool operator==(const RtfParaFormat&) const = default;
};

struct RtfCellFormat {
    int m_nRight = 0; // \cellx: right edge, from the row's left edge of the page text
    bool m_bBorder = false;
    RtfColor m_crBack;
    bool operator==(const RtfCellFormat&) const = default;
};

struct RtfRowFormat {
    int m_nLeft = 0; // \trleft
    int m_nGap = 0;  // \trgaph: half the space between cells
    RtfAlign m_eAlign = RtfAlign::Left;
    std::vector<RtfCellFormat> m_vecCells;
    bool operator==(const RtfRowFormat&) const = default;
};

enum class RtfPictureKind : uint8_t { Png, Jpeg, Wmf, Emf, Bitmap, MacPict, Unknown };

struct RtfPicture {
    RtfPictureKind m_eKind = RtfPictureKind::Unknown;
    std::string m_strData; // the picture's bytes, hex already decoded
    int m_nWidth = 0;      // \picw: pixels, or 0.01 mm for metafiles
    int m_nHeight = 0;     // \pich
    int m_nGoalWidth = 0;  // \picwgoal, twips; 0 when absent
    int m_nGoalHeight = 0; // \pichgoal
    int m_nScaleX = 100;   // \picscalex, percent
    int m_nScaleY = 100;

    // The size on the page in twips, from the goal size or else the natural size.
    int DisplayWidth() const;
    int DisplayHeight() const;
};

class RtfSink {
public:
    virtual ~RtfSink() = default;

    // A paragraph starts: called before its first text, picture or break, and before its end.
    // `pf` is the format known so far; the paragraph's end carries the final one.
    virtual void OnParagraphBegin(const RtfParaFormat& pf) { (void)pf; }
    // A run of text in one format; never holds a paragraph mark. Tabs arrive as '\t'.
    virtual void OnText(std::string_view utf8, const RtfCharFormat& cf) = 0;
    // \line: a break inside the paragraph.
    virtual void OnLineBreak(const RtfCharFormat& cf) { OnText("\n", cf); }
    // The end of a paragraph; `cf` is the format of its mark.
    virtual void OnParagraphEnd(const RtfParaFormat& pf, const RtfCharFormat& cf) = 0;
    // \page: the next paragraph starts a new page.
    virtual void OnPageBreak() {}
    // \cell: ends the paragraph and the cell it is in.
    virtual void OnCellEnd(const RtfParaFormat& pf, const RtfCharFormat& cf) {
        OnParagraphEnd(pf, cf);
    }
    // \row: ends a table row laid out as `row` says.
    virtual void OnRowEnd(const RtfRowFormat& row) { (void)row; }
    virtual void OnPicture(const RtfPicture& pict, const RtfCharFormat& cf) {
        (void)pict;
        (void)cf;
    }
    // The document is over; `pf` is the format of the last, unterminated paragraph.
    virtual void OnDocumentEnd(const RtfParaFormat& pf, const RtfCharFormat& cf) {
        (void)pf;
        (void)cf;
    }
};
