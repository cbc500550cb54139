/*
 * Builds an RTF document from RtfSink events. Text, breaks and pictures gather in m_strPara; the
 * format of a paragraph is known only at its end, so EndParagraph() writes it there in front of
 * that content, to m_strRow inside a table and to m_strBody otherwise. A row's paragraphs wait in
 * turn until OnRowEnd() brings the layout that must precede them. Fonts and colours get their
 * numbers as formats are written, so Finish() can put the tables in front only once the body is
 * complete. It then starts over with an empty State.
 */
#include "richtext/RtfWriter.h"

#include "platform/AnsiCodec.h"
#include "richtext/SymbolFontMap.h"

#include <map>
#include <string>
#include <vector>

namespace {

struct FontKey {
    std::string m_strFace;
    RtfFontFamily m_eFamily = RtfFontFamily::Nil;
    int m_nPitch = 0;
    bool m_bSymbol = false;
};

const char* FamilyWord(RtfFontFamily family) {
    switch (family) {
    case RtfFontFamily::Roman:
        return "\\froman";
    case RtfFontFamily::Swiss:
        return "\\fswiss";
    case RtfFontFamily::Modern:
        return "\\fmodern";
    case RtfFontFamily::Script:
        return "\\fscript";
    case RtfFontFamily::Decor:
        return "\\fdecor";
    case RtfFontFamily::Tech:
        return "\\ftech";
    case RtfFontFamily::Bidi:
        return "\\fbidi";
    case RtfFontFamily::Nil:
        break;
    }
    return "\\fnil";
}

const char* UnderlineWord(RtfUnderline ul) {
    switch (ul) {
    case RtfUnderline::Single:
        return "\\ul";
    case RtfUnderline::Words:
        return "\\ulw";
    case RtfUnderline::Double:
        return "\\uldb";
    case RtfUnderline::Dotted:
        return "\\uld";
    case RtfUnderline::Dash:
        return "\\uldash";
    case RtfUnderline::Wave:
        return "\\ulwave";
    case RtfUnderline::Thick:
        return "\\ulth";
    case RtfUnderline::None:
        break;
    }
    return "";
}

void AppendNumber(std::string& out, const char* word, long long value) {
    out += word;
    out += std::to_string(value);
}

void AppendUnicodeEscape(std::string& out, char32_t cp) {
    auto one = [&out](unsigned unit) {
        const int signedUnit =
            unit > 32767 ? static_cast<int>(unit) - 65536 : static_cast<int>(unit);
        AppendNumber(out, "\\u", signedUnit);
        out += '?';
    };
    if (cp > 0xFFFF) {
        const char32_t v = cp - 0x10000;
        one(0xD800 + (v >> 10));
        one(0xDC00 + (v & 0x3FF));
    } else {
        one(cp);
    }
}

// Text as RTF: ASCII as is, Windows-1252 as \'xx, the rest as \uN with '?' for old readers.
// In a symbol face every character goes as \uN, so readers do not map it a second time.
void AppendEscaped(std::string& out, std::string_view utf8, bool symbolFace) {
    std::size_t pos = 0;
    static constexpr char kHex[] = "0123456789abcdef";
    while (pos < utf8.size()) {
        char32_t cp = 0;
        if (!DecodeUtf8(utf8, pos, cp)) {
            // Malformed UTF-8 becomes the replacement character instead of ending the text.
            cp = 0xFFFD;
        }
        // Codes below 0x20 go on to the switch, since tab and line break have words of their own
        // in a symbol face too.
        if (symbolFace && cp >= 0x20) {
            AppendUnicodeEscape(out, cp);
            continue;
        }
        switch (cp) {
        case '\\':
            out += "\\\\";
            continue;
        case '{':
            out += "\\{";
            continue;
        case '}':
            out += "\\}";
            continue;
        case '\t':
            // The space ends the control word; without it a following letter would become part of
            // the word's name.
            out += "\\tab ";
            continue;
        case '\n':
        case 0x2028:
            out += "\\line ";
            continue;
        case 0x00A0:
            out += "\\~";
            continue;
        default:
            break;
        }
        if (cp < 0x20) {
            continue;
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
            continue;
        }
        const int ansi = UnicodeToAnsi(cp);
        if (ansi >= 0x80) {
            out += "\\'";
            out += kHex[ansi >> 4];
            out += kHex[ansi & 15];
        } else {
            AppendUnicodeEscape(out, cp);
        }
    }
}

} // namespace

// What is written so far. Paragraphs enter the output in the order they end, since an open row is
// written before the next body paragraph; m_cfCur can therefore stand for the format in force
// after all the text up to now.
struct RtfWriter::State {
    std::vector<FontKey> m_vecFonts;
    std::map<std::string, int> m_mapFonts;
    std::vector<RtfColor> m_vecColors; // index 0 is the automatic colour
    std::map<uint32_t, int> m_mapColors;
    std::string m_strBody;
    std::string m_strPara; // the open paragraph's content
    std::string m_strRow;  // the open table row's paragraphs
    bool m_bRowOpen = false;
    RtfRowFormat m_lastRow;
    RtfCharFormat m_cfCur;
    bool m_bCfValid = false;

    // Faces are told apart by name alone, so the family, pitch and charset of the first use stand
    // for later ones. The number is also the position in the table Finish() writes.
    int FontIndex(const RtfCharFormat& cf) {
        const auto it = m_mapFonts.find(cf.m_strFace);
        if (it != m_mapFonts.end()) {
            return it->second;
        }
        const bool symbol = SymbolFontKindOf(cf.m_strFace, cf.m_nCharset) != SymbolFontKind::None;
        const int index = static_cast<int>(m_vecFonts.size());
        m_vecFonts.push_back(FontKey{cf.m_strFace, cf.m_eFamily, cf.m_nPitch, symbol});
        m_mapFonts.emplace(cf.m_strFace, index);
        return index;
    }

    int ColorIndex(const RtfColor& cr) {
        if (cr.m_bAuto) {
            return 0;
        }
        // Slot 0 is taken by the automatic colour before the first real one, so real colours count
        // from 1 and a document without any gets no colour table.
        if (m_vecColors.empty()) {
            m_vecColors.push_back(RtfColor{});
        }
        // Red 255, green 128, blue 0 packs to 0xFF8000.
        const uint32_t key = static_cast<uint32_t>(cr.m_nRed) << 16 | cr.m_nGreen << 8 | cr.m_nBlue;
        const auto it = m_mapColors.find(key);
        if (it != m_mapColors.end()) {
            return it->second;
        }
        const int index = static_cast<int>(m_vecColors.size());
        m_vecColors.push_back(cr);
        m_mapColors.emplace(key, index);
        return index;
    }

    // Writes nothing if the format in force already matches. Otherwise \plain clears the old
    // format and each property that is set is written again, so no switch-off words such as \b0
    // are needed.
    void WriteCharFormat(std::string& out, const RtfCharFormat& cf) {
        // Link, family, pitch and charset are left out: the link is written by OnText(), and the
        // others belong to the font entry.
        if (m_bCfValid && cf.m_strFace == m_cfCur.m_strFace &&
            cf.m_nHalfPoints == m_cfCur.m_nHalfPoints &&
            cf.m_nOffsetHalfPoints == m_cfCur.m_nOffsetHalfPoints &&
            cf.m_bBold == m_cfCur.m_bBold && cf.m_bItalic == m_cfCur.m_bItalic &&
            cf.m_bStrike == m_cfCur.m_bStrike && cf.m_bHidden == m_cfCur.m_bHidden &&
            cf.m_bCaps == m_cfCur.m_bCaps && cf.m_bSmallCaps == m_cfCur.m_bSmallCaps &&
            cf.m_eUnderline == m_cfCur.m_eUnderline && cf.m_eVertical == m_cfCur.m_eVertical &&
            cf.m_crText == m_cfCur.m_crText && cf.m_crBack == m_cfCur.m_crBack) {
            return;
        }
        out += "\\plain";
        // Always named: \plain alone would fall back to whatever font 0 is.
        AppendNumber(out, "\\f", FontIndex(cf));
        AppendNumber(out, "\\fs", cf.m_nHalfPoints);
        if (cf.m_bBold) {
            out += "\\b";
        }
        if (cf.m_bItalic) {
            out += "\\i";
        }
        out += UnderlineWord(cf.m_eUnderline);
        if (cf.m_bStrike) {
            out += "\\strike";
        }
        if (cf.m_bHidden) {
            out += "\\v";
        }
        if (cf.m_bCaps) {
            out += "\\caps";
        }
        if (cf.m_bSmallCaps) {
            out += "\\scaps";
        }
        if (!cf.m_crText.m_bAuto) {
            AppendNumber(out, "\\cf", ColorIndex(cf.m_crText));
        }
        if (!cf.m_crBack.m_bAuto) {
            AppendNumber(out, "\\cb", ColorIndex(cf.m_crBack));
        }
        if (cf.m_eVertical == RtfVertical::Super) {
            out += "\\super";
        } else if (cf.m_eVertical == RtfVertical::Sub) {
            out += "\\sub";
        }
        if (cf.m_nOffsetHalfPoints > 0) {
            AppendNumber(out, "\\up", cf.m_nOffsetHalfPoints);
        } else if (cf.m_nOffsetHalfPoints < 0) {
            // \dn takes the size of the drop as a positive number: -6 becomes \dn6.
            AppendNumber(out, "\\dn", -cf.m_nOffsetHalfPoints);
        }
        // Without this space, text starting with a digit could run into the last number, \fs24 and
        // 7 becoming \fs247.
        out += ' ';
        m_cfCur = cf;
        m_cfCur.m_strLink.clear();
        m_bCfValid = true;
    }

    // Starts from \pard, which resets the paragraph, so fields at their defaults can be left out.
    static void WriteParaFormat(std::string& out, const RtfParaFormat& pf) {
        out += "\\pard";
        if (pf.m_bInTable) {
            out += "\\intbl";
        }
        switch (pf.m_eAlign) {
        case RtfAlign::Center:
            out += "\\qc";
            break;
        case RtfAlign::Right:
            out += "\\qr";
            break;
        case RtfAlign::Justify:
            out += "\\qj";
            break;
        case RtfAlign::Left:
            break;
        }
        if (pf.m_nLeftIndent != 0) {
            AppendNumber(out, "\\li", pf.m_nLeftIndent);
        }
        if (pf.m_nRightIndent != 0) {
            AppendNumber(out, "\\ri", pf.m_nRightIndent);
        }
        if (pf.m_nFirstIndent != 0) {
            AppendNumber(out, "\\fi", pf.m_nFirstIndent);
        }
        if (pf.m_nSpaceBefore != 0) {
            AppendNumber(out, "\\sb", pf.m_nSpaceBefore);
        }
        if (pf.m_nSpaceAfter != 0) {
            AppendNumber(out, "\\sa", pf.m_nSpaceAfter);
        }
        // \slmult says how to read \sl, so the two are written together: 360 as a multiple is one
        // and a half lines.
        if (pf.m_nLineSpacing != 0) {
            AppendNumber(out, "\\sl", pf.m_nLineSpacing);
            AppendNumber(out, "\\slmult", pf.m_bLineMultiple ? 1 : 0);
        }
        for (const RtfTabStop& tab : pf.m_vecTabs) {
            // The kind word goes first because it applies to the next \tx; a left tab needs none.
            if (tab.m_eKind == RtfTabKind::Right) {
                out += "\\tqr";
            } else if (tab.m_eKind == RtfTabKind::Center) {
                out += "\\tqc";
            } else if (tab.m_eKind == RtfTabKind::Decimal) {
                out += "\\tqdec";
            }
            AppendNumber(out, "\\tx", tab.m_nPosition);
        }
        if (pf.m_bKeep) {
            out += "\\keep";
        }
        if (pf.m_bKeepNext) {
            out += "\\keepn";
        }
        if (pf.m_bPageBreakBefore) {
            out += "\\pagebb";
        }
        out += ' ';
    }

    void WriteRow(const RtfRowFormat& row) {
        std::string& out = m_strBody;
        out += "\\trowd";
        AppendNumber(out, "\\trgaph", row.m_nGap);
        if (row.m_nLeft != 0) {
            AppendNumber(out, "\\trleft", row.m_nLeft);
        }
        if (row.m_eAlign == RtfAlign::Center) {
            out += "\\trqc";
        } else if (row.m_eAlign == RtfAlign::Right) {
            out += "\\trqr";
        }
        for (const RtfCellFormat& cell : row.m_vecCells) {
            if (cell.m_bBorder) {
                out += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
                       "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";
            }
            if (!cell.m_crBack.m_bAuto) {
                AppendNumber(out, "\\clcbpat", ColorIndex(cell.m_crBack));
            }
            // \cellx ends the cell's definition, so it follows the cell's border and shading.
            AppendNumber(out, "\\cellx", cell.m_nRight);
        }
        out += '\n';
        out += m_strRow;
        out += "\\row\n";
        m_strRow.clear();
        m_bRowOpen = false;
        m_lastRow = row;
    }

    // For table paragraphs with no OnRowEnd() after them: the last row's layout is used, or an
    // empty one if there has been no row.
    void CloseOpenRow() {
        if (m_bRowOpen) {
            WriteRow(m_lastRow);
        }
    }

    void EndParagraph(const RtfParaFormat& pf, const char* mark) {
        std::string& out = pf.m_bInTable ? m_strRow : m_strBody;
        if (pf.m_bInTable) {
            m_bRowOpen = true;
        } else {
            // The row came earlier in the document, so it has to be in the body before this
            // paragraph is.
            CloseOpenRow();
        }
        WriteParaFormat(out, pf);
        out += m_strPara;
        out += mark;
        m_strPara.clear();
    }
};

RtfWriter::RtfWriter() : m_pState(std::make_unique<State>()) {}

RtfWriter::~RtfWriter() = default;

void RtfWriter::OnText(std::string_view utf8, const RtfCharFormat& cf) {
    State& s = *m_pState;
    const bool symbol = SymbolFontKindOf(cf.m_strFace, cf.m_nCharset) != SymbolFontKind::None;
    if (!cf.m_strLink.empty()) {
        s.m_strPara += "{\\field{\\*\\fldinst HYPERLINK \"";
        AppendEscaped(s.m_strPara, cf.m_strLink, false);
        s.m_strPara += "\"}{\\fldrslt ";
        // Forces the full format inside the result group, so it does not lean on what stood
        // outside.
        s.m_bCfValid = false;
        s.WriteCharFormat(s.m_strPara, cf);
        AppendEscaped(s.m_strPara, utf8, symbol);
        s.m_strPara += "}}";
        // The closing braces put back the format from before the group, so m_cfCur no longer
        // matches what a reader has in force.
        s.m_bCfValid = false;
        return;
    }
    s.WriteCharFormat(s.m_strPara, cf);
    AppendEscaped(s.m_strPara, utf8, symbol);
}

void RtfWriter::OnLineBreak(const RtfCharFormat& cf) {
    m_pState->WriteCharFormat(m_pState->m_strPara, cf);
    m_pState->m_strPara += "\\line ";
}

void RtfWriter::OnParagraphEnd(const RtfParaFormat& pf, const RtfCharFormat& cf) {
    // The paragraph mark takes the format in force at \par, so `cf` is written even when the
    // paragraph has no text.
    m_pState->WriteCharFormat(m_pState->m_strPara, cf);
    m_pState->EndParagraph(pf, "\\par\n");
}

void RtfWriter::OnPageBreak() {
    // Goes into the paragraph being built, so it lands after that paragraph's \pard.
    m_pState->m_strPara += "\\page ";
}

void RtfWriter::OnCellEnd(const RtfParaFormat& pf, const RtfCharFormat& cf) {
    RtfParaFormat inTable = pf;
    // Set whatever the caller passed, because EndParagraph() uses it to pick m_strRow.
    inTable.m_bInTable = true;
    m_pState->WriteCharFormat(m_pState->m_strPara, cf);
    m_pState->EndParagraph(inTable, "\\cell\n");
}

void RtfWriter::OnRowEnd(const RtfRowFormat& row) {
    State& s = *m_pState;
    // Content after the last cell mark becomes one more cell; left in m_strPara it would slip into
    // whatever paragraph comes next.
    if (!s.m_strPara.empty()) {
        RtfParaFormat pf;
        pf.m_bInTable = true;
        s.EndParagraph(pf, "\\cell\n");
    }
    s.WriteRow(row);
}

void RtfWriter::OnPicture(const RtfPicture& pict, const RtfCharFormat& cf) {
    const char* kind = nullptr;
    switch (pict.m_eKind) {
    case RtfPictureKind::Png:
        kind = "\\pngblip";
        break;
    case RtfPictureKind::Jpeg:
        kind = "\\jpegblip";
        break;
    case RtfPictureKind::Emf:
        kind = "\\emfblip";
        break;
    case RtfPictureKind::Wmf:
        kind = "\\wmetafile8";
        break;
    case RtfPictureKind::Bitmap:
        kind = "\\dibitmap0";
        break;
    case RtfPictureKind::MacPict:
        kind = "\\macpict";
        break;
    case RtfPictureKind::Unknown:
        // Nothing has been written yet, so an unknown kind leaves the output untouched.
        return;
    }
    State& s = *m_pState;
    s.WriteCharFormat(s.m_strPara, cf);
    std::string& out = s.m_strPara;
    out += "{\\pict";
    out += kind;
    AppendNumber(out, "\\picw", pict.m_nWidth);
    AppendNumber(out, "\\pich", pict.m_nHeight);
    // 0 means no goal size, and 100 percent is the default scale, so neither is written.
    if (pict.m_nGoalWidth > 0) {
        AppendNumber(out, "\\picwgoal", pict.m_nGoalWidth);
    }
    if (pict.m_nGoalHeight > 0) {
        AppendNumber(out, "\\pichgoal", pict.m_nGoalHeight);
    }
    if (pict.m_nScaleX != 100) {
        AppendNumber(out, "\\picscalex", pict.m_nScaleX);
    }
    if (pict.m_nScaleY != 100) {
        AppendNumber(out, "\\picscaley", pict.m_nScaleY);
    }
    // Ends the last number, which the first hex digits would otherwise extend; readers drop bare
    // line ends.
    out += '\n';
    static constexpr char kHex[] = "0123456789abcdef";
    // Two digits for each byte, a line end after each 64 bytes, and a little over: 640 bytes
    // reserve 1280 + 10 + 4.
    out.reserve(out.size() + pict.m_strData.size() * 2 + pict.m_strData.size() / 64 + 4);
    std::size_t column = 0;
    for (char c : pict.m_strData) {
        const auto b = static_cast<unsigned char>(c);
        out += kHex[b >> 4];
        out += kHex[b & 15];
        if (++column == 64) {
            out += '\n';
            column = 0;
        }
    }
    out += "}";
}

void RtfWriter::OnDocumentEnd(const RtfParaFormat& pf, const RtfCharFormat& cf) {
    State& s = *m_pState;
    // A cell left open at the end is closed so that CloseOpenRow() writes it with its row.
    if (pf.m_bInTable && !s.m_strPara.empty()) {
        s.EndParagraph(pf, "\\cell\n");
    }
    s.CloseOpenRow();
    // Even an empty last paragraph is written, so its formats come back.
    RtfParaFormat last = pf;
    // The rows are all written by now, and this paragraph goes straight to the body without a
    // \par.
    last.m_bInTable = false;
    s.WriteCharFormat(s.m_strPara, cf);
    s.WriteParaFormat(s.m_strBody, last);
    s.m_strBody += s.m_strPara;
    s.m_strPara.clear();
}

std::string RtfWriter::Finish() {
    State& s = *m_pState;
    // Both steps find nothing to do after OnDocumentEnd(); they keep waiting content when it was
    // not called.
    s.CloseOpenRow();
    if (!s.m_strPara.empty()) {
        s.m_strBody += s.m_strPara;
        s.m_strPara.clear();
    }
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1";
    out += "{\\fonttbl";
    for (std::size_t i = 0; i < s.m_vecFonts.size(); ++i) {
        const FontKey& font = s.m_vecFonts[i];
        AppendNumber(out, "{\\f", static_cast<long long>(i));
        out += FamilyWord(font.m_eFamily);
        if (font.m_nPitch != 0) {
            AppendNumber(out, "\\fprq", font.m_nPitch);
        }
        out += font.m_bSymbol ? "\\fcharset2 " : "\\fcharset0 ";
        AppendEscaped(out, font.m_strFace, false);
        out += ";}";
    }
    out += "}\n";
    if (!s.m_vecColors.empty()) {
        // The bare semicolon is entry 0, the automatic colour, so the loop starts at 1.
        out += "{\\colortbl;";
        for (std::size_t i = 1; i < s.m_vecColors.size(); ++i) {
            const RtfColor& cr = s.m_vecColors[i];
            AppendNumber(out, "\\red", cr.m_nRed);
            AppendNumber(out, "\\green", cr.m_nGreen);
            AppendNumber(out, "\\blue", cr.m_nBlue);
            out += ';';
        }
        out += "}\n";
    }
    out += s.m_strBody;
    out += "}";
    m_pState = std::make_unique<State>();
    return out;
}
