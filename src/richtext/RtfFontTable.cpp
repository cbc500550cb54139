/*
 * Reads the font table into m_mapFonts and applies its entries to group states. Words and text
 * fill m_fontEntry, whose raw name bytes DecodeFontName turns into UTF-8 in m_strFontName.
 * FinishFontEntry stores the entry at a semicolon, at the next \f or when a group closes. SetFont
 * and ApplyFont then copy a stored font into a state, falling back to the default font.
 */
#include "richtext/RtfInterpreter.h"

#include "platform/AnsiCodec.h"

void RtfInterpreter::FontTableWord(RtfWord word, const RtfToken& token) {
    switch (word) {
    case RtfWord::f:
        // The previous entry had no closing semicolon; it is stored before its fields are
        // overwritten.
        if (m_bFontEntryOpen) {
            FinishFontEntry();
        }
        m_fontEntry = RtfFontEntry{};
        m_strFontName.clear();
        m_nFontEntry = token.m_nParam;
        m_bFontEntryOpen = true;
        m_bFontCodePageGiven = false;
        break;
    case RtfWord::fnil:
        m_fontEntry.m_eFamily = RtfFontFamily::Nil;
        break;
    case RtfWord::froman:
        m_fontEntry.m_eFamily = RtfFontFamily::Roman;
        break;
    case RtfWord::fswiss:
        m_fontEntry.m_eFamily = RtfFontFamily::Swiss;
        break;
    case RtfWord::fmodern:
        m_fontEntry.m_eFamily = RtfFontFamily::Modern;
        break;
    case RtfWord::fscript:
        m_fontEntry.m_eFamily = RtfFontFamily::Script;
        break;
    case RtfWord::fdecor:
        m_fontEntry.m_eFamily = RtfFontFamily::Decor;
        break;
    case RtfWord::ftech:
        m_fontEntry.m_eFamily = RtfFontFamily::Tech;
        break;
    case RtfWord::fbidi:
        m_fontEntry.m_eFamily = RtfFontFamily::Bidi;
        break;
    case RtfWord::fcharset:
        m_fontEntry.m_nCharset = token.m_nParam;
        // A page given by \cpg wins over the one derived from the charset, whichever comes first.
        if (!m_bFontCodePageGiven) {
            // Charset 0 is Windows-1252 itself, also in a document of another page.
            m_fontEntry.m_nCodePage =
                token.m_nParam == 0 ? 1252 : CodePageDecoder::CodePageOfCharset(token.m_nParam);
        }
        break;
    case RtfWord::cpg:
        m_fontEntry.m_nCodePage = token.m_nParam;
        m_bFontCodePageGiven = true;
        break;
    case RtfWord::fprq:
        m_fontEntry.m_nPitch = token.m_nParam;
        break;
    case RtfWord::u: {
        // Bytes gathered so far are decoded first, so that they stay ahead of this character in
        // the name.
        DecodeFontName();
        const int32_t v = token.m_nParam;
        // The parameter is a signed 16-bit number: -4096 becomes 61440, or 0xF000. Control
        // characters and surrogate halves are left out of the name.
        const auto cp = static_cast<char32_t>(v < 0 ? v + 65536 : v);
        if (cp >= 0x20 && (cp < 0xD800 || cp > 0xDFFF)) {
            AppendUtf8(m_strFontName, cp);
        }
        m_nSkipChars = State().m_nUc;
        m_bFontEntryOpen = true;
        break;
    }
    case RtfWord::uc:
        State().m_nUc = ClampParam(token.m_nParam, 0, 16);
        break;
    default:
        break;
    }
}

void RtfInterpreter::FontTableText(std::string_view text) {
    for (char c : text) {
        if (m_nSkipChars > 0) {
            --m_nSkipChars;
            continue;
        }
        if (c == ';') {
            FinishFontEntry();
        } else {
            // Kept as raw bytes, because the page to decode them with is known for certain only
            // once the entry's words have been read.
            m_fontEntry.m_strName += c;
            m_bFontEntryOpen = true;
        }
    }
}

void RtfInterpreter::DecodeFontName() {
    // Names of fonts for other scripts are written in that script's code page.
    const int page = m_fontEntry.m_nCodePage != 0 ? m_fontEntry.m_nCodePage : m_nDocCodePage;
    CodePageDecoder& decoder = DecoderFor(page);
    // A reset on both sides keeps half of a multibyte character from joining bytes of another
    // text.
    decoder.Reset();
    for (char c : m_fontEntry.m_strName) {
        char32_t cp = 0;
        if (decoder.Feed(static_cast<unsigned char>(c), cp) && cp >= 0x20) {
            AppendUtf8(m_strFontName, cp);
        }
    }
    decoder.Reset();
    m_fontEntry.m_strName.clear();
}

void RtfInterpreter::FinishFontEntry() {
    m_bFontEntryOpen = false;
    // Text without a \f before it, such as stray characters after a semicolon, has no number to be
    // stored under and is dropped.
    if (m_nFontEntry < 0) {
        m_fontEntry = RtfFontEntry{};
        m_strFontName.clear();
        return;
    }
    DecodeFontName();
    std::string name = std::move(m_strFontName);
    m_strFontName.clear();
    while (!name.empty() && name.back() == ' ') {
        name.pop_back();
    }
    const std::size_t start = name.find_first_not_of(' ');
    name.erase(0, start == std::string::npos ? name.size() : start);
    m_fontEntry.m_strName = std::move(name);
    m_fontEntry.m_eSymbol = SymbolFontKindOf(m_fontEntry.m_strName, m_fontEntry.m_nCharset);
    // Symbol fonts carry no code page. This has to follow DecodeFontName, which still needs the
    // entry's page.
    if (m_fontEntry.m_nCharset == 2 || m_fontEntry.m_eSymbol != SymbolFontKind::None) {
        m_fontEntry.m_nCodePage = 0;
    }
    m_mapFonts[m_nFontEntry] = std::move(m_fontEntry);
    m_fontEntry = RtfFontEntry{};
    m_nFontEntry = -1;
}

void RtfInterpreter::SetFont(int nFont) {
    ApplyFont(State(), nFont);
}

void RtfInterpreter::ApplyFont(RtfGroupState& state, int nFont) {
    // Remembered even when the font is unknown, so that EndGroup can apply it again once the table
    // has been read. If the default is missing too, the rest of the state stays as it was.
    state.m_nFont = nFont;
    auto it = m_mapFonts.find(nFont);
    if (it == m_mapFonts.end()) {
        it = m_mapFonts.find(m_nDefFont);
    }
    if (it == m_mapFonts.end()) {
        return;
    }
    const RtfFontEntry& font = it->second;
    state.m_cf.m_strFace = font.m_strName;
    state.m_cf.m_eFamily = font.m_eFamily;
    state.m_cf.m_nPitch = font.m_nPitch;
    state.m_cf.m_nCharset = font.m_nCharset;
    state.m_nCodePage = font.m_nCodePage;
    state.m_eSymbol = font.m_eSymbol;
    MarkFormatChanged();
}
