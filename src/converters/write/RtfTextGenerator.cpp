/*
 * Builds an RTF document in memory from librevenge's text callbacks. Callbacks append control
 * words and escaped text to a body string, while fonts and colours are numbered as spans first use
 * them; Rtf() then puts the collected tables and page setup in front of that body, so it has to
 * run after the parse. Open and close callbacks must arrive in pairs, since groups are written as
 * bare braces. Destination depth, table depth and the open-paragraph flag carry state from one
 * callback to the next and decide where page breaks, \intbl and paragraph marks go.
 */
#include "RtfTextGenerator.h"

#include <cmath>
#include <cstdio>
#include <cstring>

using librevenge::RVNGProperty;
using librevenge::RVNGPropertyList;

namespace {

// A length in twips, or `fallback` when the property is missing or not a length.
int Twips(const RVNGPropertyList& list, const char* name, int fallback = 0) {
    const RVNGProperty* prop = list[name];
    if (prop == nullptr) {
        return fallback;
    }
    switch (prop->getUnit()) {
    case librevenge::RVNG_INCH:
        // Rounds to the nearest twip: 1.25 inches gives 1800, and 12 points in the case below give
        // 240.
        return static_cast<int>(std::lround(prop->getDouble() * 1440));
    case librevenge::RVNG_POINT:
        return static_cast<int>(std::lround(prop->getDouble() * 20));
    case librevenge::RVNG_TWIP:
        return static_cast<int>(std::lround(prop->getDouble()));
    default:
        // A percentage ends up here, so a relative margin or width counts as not given.
        return fallback;
    }
}

std::string Str(const RVNGPropertyList& list, const char* name) {
    const RVNGProperty* prop = list[name];
    return prop != nullptr ? std::string(prop->getStr().cstr()) : std::string();
}

// Writes no delimiter after the number. The caller must follow it with a space, a newline, a
// backslash or other text that cannot be read as more digits.
void Word(std::string& out, const char* word, long value) {
    out += '\\';
    out += word;
    out += std::to_string(value);
}

// Letters outside ASCII go out as Unicode escapes with a question mark for old readers.
void AppendEscaped(std::string& out, const char* utf8) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p != 0) {
        char32_t cp = *p;
        int extra = 0;
        if (cp >= 0xF0) {
            cp &= 0x07;
            extra = 3;
        } else if (cp >= 0xE0) {
            cp &= 0x0F;
            extra = 2;
        } else if (cp >= 0xC0) {
            cp &= 0x1F;
            extra = 1;
        }
        ++p;
        // Stops at the first byte that is not a continuation byte. The terminating zero is not one
        // either, so a sequence cut short at the end of the text does not read past it.
        for (; extra > 0 && (*p & 0xC0) == 0x80; --extra, ++p) {
            cp = (cp << 6) | (*p & 0x3F);
        }
        // These three characters are RTF syntax and would open or close groups or start a control
        // word if written bare.
        if (cp == '\\' || cp == '{' || cp == '}') {
            out += '\\';
            out += static_cast<char>(cp);
        } else if (cp == '\t') {
            out += "\\tab ";
        } else if (cp == '\n' || cp == '\r') {
            out += "\\line ";
        } else if (cp < 0x20) {
            // Other control characters are dropped.
            continue;
        } else if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x10000) {
            Word(out, "u", cp >= 0x8000 ? static_cast<long>(cp) - 0x10000 : static_cast<long>(cp));
            out += '?';
        } else {
            // Beyond the basic plane: a surrogate pair, as RTF writers do.
            const char32_t v = cp - 0x10000;
            Word(out, "u", static_cast<long>(0xD800 + (v >> 10)) - 0x10000);
            out += '?';
            Word(out, "u", static_cast<long>(0xDC00 + (v & 0x3FF)) - 0x10000);
            out += '?';
        }
    }
}

} // namespace

// Returns the font's number, adding the name on first use. The number is its position in m_fonts,
// which is how Rtf() numbers the font table, so entries must not be reordered or removed.
int RtfTextGenerator::FontIndex(const std::string& name) {
    const auto it = m_fontIndex.find(name);
    if (it != m_fontIndex.end()) {
        return it->second;
    }
    const int index = static_cast<int>(m_fonts.size());
    m_fonts.push_back(name);
    m_fontIndex.emplace(name, index);
    return index;
}

// Returns the colour's number for \cf, or 0 when the text is not of the form #rrggbb. "#ff0000" is
// stored as \red255\green0\blue0; and, if it is the first colour, gets number 1.
int RtfTextGenerator::ColorIndex(const std::string& hex) {
    unsigned r = 0, g = 0, b = 0;
    if (hex.size() != 7 || std::sscanf(hex.c_str(), "#%2x%2x%2x", &r, &g, &b) != 3) {
        return 0;
    }
    std::string entry;
    Word(entry, "red", r);
    Word(entry, "green", g);
    Word(entry, "blue", b);
    entry += ';';
    // Comparing the finished entries rather than the input lets "#FF0000" and "#ff0000" share one
    // number.
    for (size_t i = 0; i < m_colors.size(); ++i) {
        if (m_colors[i] == entry) {
            // Numbers start at 1 because the colour table begins with an empty entry, number 0,
            // for the default colour.
            return static_cast<int>(i) + 1;
        }
    }
    m_colors.push_back(entry);
    return static_cast<int>(m_colors.size());
}

// Puts the document together without changing any state. The font and colour tables must precede
// the body that refers to them by number, yet they are complete only after the whole body has been
// generated.
std::string RtfTextGenerator::Rtf() const {
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
    // \deff0 needs a font 0 even when no span named one.
    if (m_fonts.empty()) {
        out += "{\\f0\\froman Times New Roman;}";
    }
    for (size_t i = 0; i < m_fonts.size(); ++i) {
        out += "{";
        Word(out, "f", static_cast<long>(i));
        out += "\\fnil ";
        AppendEscaped(out, m_fonts[i].c_str());
        out += ";}";
    }
    // The semicolon straight after \colortbl is the empty entry 0 that ColorIndex counts on.
    out += "}\n{\\colortbl;";
    for (const std::string& color : m_colors) {
        out += color;
    }
    out += "}\n";
    out += m_strPage;
    out += m_strBody;
    out += "}\n";
    return out;
}

void RtfTextGenerator::openPageSpan(const RVNGPropertyList& propList) {
    // Only the first page span sets the paper and margins, because these words apply to the whole
    // document; later spans are ignored.
    if (m_bPageSpanSeen) {
        return;
    }
    m_bPageSpanSeen = true;
    // The fallbacks are US Letter, 8.5 by 11 inches (12240 by 15840 twips), with 1.25 inch side
    // margins and 1 inch at top and bottom.
    Word(m_strPage, "paperw", Twips(propList, "fo:page-width", 12240));
    Word(m_strPage, "paperh", Twips(propList, "fo:page-height", 15840));
    Word(m_strPage, "margl", Twips(propList, "fo:margin-left", 1800));
    Word(m_strPage, "margr", Twips(propList, "fo:margin-right", 1800));
    Word(m_strPage, "margt", Twips(propList, "fo:margin-top", 1440));
    Word(m_strPage, "margb", Twips(propList, "fo:margin-bottom", 1440));
    m_strPage += '\n';
}

// Starts a group whose text lies outside the main flow. The depth kept here stops openParagraph
// from writing page breaks inside it.
void RtfTextGenerator::OpenDestination(const char* words) {
    ++m_nDestinationDepth;
    m_strBody += "{";
    m_strBody += words;
    m_strBody += ' ';
}

void RtfTextGenerator::CloseDestination() {
    // A close without a matching open writes nothing, as a stray brace would end the document
    // group early.
    if (m_nDestinationDepth > 0) {
        --m_nDestinationDepth;
        m_strBody += "}\n";
    }
}

void RtfTextGenerator::openHeader(const RVNGPropertyList&) {
    OpenDestination("\\header");
}
void RtfTextGenerator::closeHeader() {
    CloseDestination();
}
void RtfTextGenerator::openFooter(const RVNGPropertyList&) {
    OpenDestination("\\footer");
}
void RtfTextGenerator::closeFooter() {
    CloseDestination();
}
void RtfTextGenerator::openFootnote(const RVNGPropertyList&) {
    // The first mark is the reference in the running text; the second, inside the group, numbers
    // the note itself. Both use \chftn, so the reading program does the numbering.
    m_strBody += "{\\super\\chftn}";
    OpenDestination("\\footnote\\pard\\plain{\\super\\chftn}");
}
void RtfTextGenerator::closeFootnote() {
    CloseDestination();
}
void RtfTextGenerator::openEndnote(const RVNGPropertyList& propList) {
    // Endnotes are written as footnotes and share their numbering.
    openFootnote(propList);
}
void RtfTextGenerator::closeEndnote() {
    CloseDestination();
}
void RtfTextGenerator::openComment(const RVNGPropertyList&) {
    // The \* prefix lets a reader that does not know the destination skip the whole group.
    OpenDestination("\\*\\annotation");
}
void RtfTextGenerator::closeComment() {
    CloseDestination();
}

void RtfTextGenerator::openParagraph(const RVNGPropertyList& propList) {
    const std::string breakBefore = Str(propList, "fo:break-before");
    // A page break is written only in the main text, not within a table or a header, footer, note
    // or comment.
    if (breakBefore == "page" && m_nDestinationDepth == 0 && m_nTableDepth == 0) {
        m_strBody += "\\page\n";
    }
    // Resets paragraph and character formatting first, since RTF otherwise carries the previous
    // paragraph's settings over. Everything below therefore writes only what differs from the
    // defaults.
    m_strBody += "\\pard\\plain";
    if (m_nTableDepth > 0) {
        // \pard has just cleared the in-table state, so it has to be set again for each paragraph
        // of a cell.
        m_strBody += "\\intbl";
    }
    const std::string align = Str(propList, "fo:text-align");
    if (align == "center") {
        m_strBody += "\\qc";
    } else if (align == "end" || align == "right") {
        m_strBody += "\\qr";
    } else if (align == "justify") {
        m_strBody += "\\qj";
    }
    if (const int li = Twips(propList, "fo:margin-left"); li != 0) {
        Word(m_strBody, "li", li);
    }
    if (const int ri = Twips(propList, "fo:margin-right"); ri != 0) {
        Word(m_strBody, "ri", ri);
    }
    if (const int fi = Twips(propList, "fo:text-indent"); fi != 0) {
        Word(m_strBody, "fi", fi);
    }
    if (const int sb = Twips(propList, "fo:margin-top"); sb != 0) {
        Word(m_strBody, "sb", sb);
    }
    if (const int sa = Twips(propList, "fo:margin-bottom"); sa != 0) {
        Word(m_strBody, "sa", sa);
    }
    // The percentage is held as a fraction, 1.5 for 150%, which gives \sl360\slmult1, as 240
    // stands for single spacing. Values within 0.01 of single spacing are left out.
    if (const RVNGProperty* line = propList["fo:line-height"];
        line != nullptr && line->getUnit() == librevenge::RVNG_PERCENT && line->getDouble() > 0 &&
        std::fabs(line->getDouble() - 1.0) > 0.01) {
        Word(m_strBody, "sl", std::lround(240 * line->getDouble()));
        m_strBody += "\\slmult1";
    }
    if (const librevenge::RVNGPropertyListVector* tabs = propList.child("style:tab-stops")) {
        for (unsigned long i = 0; i < tabs->count(); ++i) {
            const RVNGPropertyList& tab = (*tabs)[i];
            const std::string type = Str(tab, "style:type");
            // The alignment word has to come before the \tx it applies to; a left tab has none.
            if (type == "right") {
                m_strBody += "\\tqr";
            } else if (type == "center") {
                m_strBody += "\\tqc";
            } else if (type == "char") {
                m_strBody += "\\tqdec";
            }
            Word(m_strBody, "tx", Twips(tab, "style:position"));
        }
    }
    // Ends the last control word; readers swallow this space, so it is not part of the text.
    m_strBody += ' ';
    m_bParagraphOpen = true;
}

void RtfTextGenerator::closeParagraph() {
    // Does nothing when no paragraph is open, so openTable can call it freely and a paragraph
    // already ended by a cell mark gets no second ending.
    if (m_bParagraphOpen) {
        m_strBody += "\\par\n";
        m_bParagraphOpen = false;
    }
}

void RtfTextGenerator::openListElement(const RVNGPropertyList& propList) {
    openParagraph(propList);
    // Ordered and unordered lists both get a bullet, as the list-level callbacks are ignored.
    m_strBody += "\\bullet\\tab ";
}
void RtfTextGenerator::closeListElement() {
    closeParagraph();
}

void RtfTextGenerator::openSpan(const RVNGPropertyList& propList) {
    // The group confines the character formatting: closeSpan's brace restores what was set before.
    m_strBody += "{";
    if (const std::string font = Str(propList, "style:font-name"); !font.empty()) {
        Word(m_strBody, "f", FontIndex(font));
    }
    if (const RVNGProperty* size = propList["fo:font-size"]; size != nullptr) {
        // Any unit other than inches is taken as points.
        const double points =
            size->getUnit() == librevenge::RVNG_INCH ? size->getDouble() * 72 : size->getDouble();
        if (points > 0) {
            // \fs counts half points, so 10.5 points become \fs21.
            Word(m_strBody, "fs", std::lround(points * 2));
        }
    }
    if (Str(propList, "fo:font-weight") == "bold") {
        m_strBody += "\\b";
    }
    if (Str(propList, "fo:font-style") == "italic") {
        m_strBody += "\\i";
    }
    // The line type wins over the line style when both are given; either one, unless it is "none",
    // turns underlining on.
    const std::string underline = Str(propList, "style:text-underline-type").empty()
                                      ? Str(propList, "style:text-underline-style")
                                      : Str(propList, "style:text-underline-type");
    if (!underline.empty() && underline != "none") {
        m_strBody += Str(propList, "style:text-underline-type") == "double" ? "\\uldb" : "\\ul";
    }
    const std::string strike = Str(propList, "style:text-line-through-type").empty()
                                   ? Str(propList, "style:text-line-through-style")
                                   : Str(propList, "style:text-line-through-type");
    if (!strike.empty() && strike != "none") {
        m_strBody += "\\strike";
    }
    const std::string position = Str(propList, "style:text-position");
    // Takes either a keyword or a leading percentage: "super 58%" and "33% 58%" raise the text,
    // "sub 58%" and "-33% 58%" lower it, and "0% 100%" leaves it on the line.
    if (position.rfind("super", 0) == 0) {
        m_strBody += "\\super";
    } else if (position.rfind("sub", 0) == 0) {
        m_strBody += "\\sub";
    } else if (!position.empty() && position != "0%" && position.front() != '0') {
        m_strBody += position.front() == '-' ? "\\sub" : "\\super";
    }
    if (Str(propList, "fo:font-variant") == "small-caps") {
        m_strBody += "\\scaps";
    }
    if (const std::string color = Str(propList, "fo:color"); !color.empty()) {
        // Number 0 means the colour could not be read, and the text then keeps the default colour.
        if (const int index = ColorIndex(color); index > 0) {
            Word(m_strBody, "cf", index);
        }
    }
    m_strBody += ' ';
}

void RtfTextGenerator::closeSpan() {
    // Must be paired with openSpan, as the brace is written unconditionally.
    m_strBody += "}";
}

void RtfTextGenerator::insertTab() {
    m_strBody += "\\tab ";
}
void RtfTextGenerator::insertSpace() {
    m_strBody += ' ';
}
void RtfTextGenerator::insertLineBreak() {
    m_strBody += "\\line ";
}
void RtfTextGenerator::insertText(const librevenge::RVNGString& text) {
    AppendEscaped(m_strBody, text.cstr());
}

void RtfTextGenerator::insertField(const RVNGPropertyList& propList) {
    const std::string type = Str(propList, "librevenge:field-type");
    if (type == "text:page-number") {
        // The 1 is only the stored result, shown until the reading program works out the field.
        // Field types not listed here write nothing.
        m_strBody += "{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}";
    } else if (type == "text:date") {
        m_strBody += "{\\field{\\*\\fldinst DATE}{\\fldrslt }}";
    } else if (type == "text:time") {
        m_strBody += "{\\field{\\*\\fldinst TIME}{\\fldrslt }}";
    }
}

void RtfTextGenerator::openTable(const RVNGPropertyList& propList) {
    // Text running up to the table must be ended first, or it would merge into the first cell.
    closeParagraph();
    ++m_nTableDepth;
    m_tableColumns.clear();
    if (const librevenge::RVNGPropertyListVector* columns =
            propList.child("librevenge:table-columns")) {
        for (unsigned long i = 0; i < columns->count(); ++i) {
            m_tableColumns.push_back(Twips((*columns)[i], "style:column-width", 1440));
        }
    }
}

void RtfTextGenerator::openTableRow(const RVNGPropertyList&) {
    m_strBody += "\\trowd";
    int right = 0;
    for (const int width : m_tableColumns) {
        // \cellx takes the cell's right edge, not its width, so widths are summed: 2000 and 1000
        // give \cellx2000\cellx3000. A width of zero or less counts as one inch.
        right += width > 0 ? width : 1440;
        Word(m_strBody, "cellx", right);
    }
    m_strBody += '\n';
}

void RtfTextGenerator::closeTableRow() {
    m_strBody += "\\row\n";
}
void RtfTextGenerator::openTableCell(const RVNGPropertyList&) {}
void RtfTextGenerator::closeTableCell() {
    // The cell mark ends the cell's last paragraph.
    if (m_bParagraphOpen) {
        // Clearing the flag without writing \par keeps a later closeParagraph from ending the same
        // paragraph again.
        m_bParagraphOpen = false;
    } else {
        m_strBody += "\\pard\\intbl ";
    }
    m_strBody += "\\cell\n";
}
void RtfTextGenerator::insertCoveredTableCell(const RVNGPropertyList&) {
    // A cell hidden by a merged neighbour still needs its own mark, so that the row's marks keep
    // step with its \cellx edges.
    m_strBody += "\\pard\\intbl\\cell\n";
}
void RtfTextGenerator::closeTable() {
    if (m_nTableDepth > 0) {
        --m_nTableDepth;
    }
    // Leaves the in-table state, so that what follows is not taken as another cell.
    m_strBody += "\\pard\n";
}

void RtfTextGenerator::insertBinaryObject(const RVNGPropertyList& propList) {
    const std::string mime = Str(propList, "librevenge:mime-type");
    const char* kind = nullptr;
    if (mime == "image/png") {
        kind = "\\pngblip";
    } else if (mime == "image/jpeg") {
        kind = "\\jpegblip";
    } else if (mime == "image/wmf" || mime == "image/x-wmf") {
        kind = "\\wmetafile8";
    } else if (mime == "image/emf" || mime == "image/x-emf") {
        kind = "\\emfblip";
    }
    const RVNGProperty* data = propList["office:binary-data"];
    // A picture in a format with no matching RTF word, or without data, is left out.
    if (kind == nullptr || data == nullptr) {
        return;
    }
    // The property holds the picture as base64 text, which this constructor decodes.
    const librevenge::RVNGBinaryData bytes(data->getStr());
    m_strBody += "{\\pict";
    m_strBody += kind;
    if (const int w = Twips(propList, "svg:width"); w > 0) {
        Word(m_strBody, "picwgoal", w);
    }
    if (const int h = Twips(propList, "svg:height"); h > 0) {
        Word(m_strBody, "pichgoal", h);
    }
    // The newline ends the last control word; without it the first hex digits would be read as
    // part of that word or its number.
    m_strBody += '\n';
    static const char kHex[] = "0123456789abcdef";
    const unsigned char* p = bytes.getDataBuffer();
    for (unsigned long i = 0; i < bytes.size(); ++i) {
        m_strBody += kHex[p[i] >> 4];
        m_strBody += kHex[p[i] & 0x0F];
        // Breaks the line after every 64 bytes, which is 128 hex digits.
        if (i % 64 == 63) {
            m_strBody += '\n';
        }
    }
    m_strBody += "}";
}
