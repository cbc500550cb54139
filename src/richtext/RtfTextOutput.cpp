#include "richtext/RtfInterpreter.h"

#include "platform/AnsiCodec.h"

CodePageDecoder& RtfInterpreter::DecoderFor(int page) {
    // A file that names page after page gets no decoder for each of them.
    constexpr std::size_t kMaxDecoders = 32;
    // At the bound an unknown page falls back to 1252, which may itself be added as the 33rd.
    if (m_mapDecoders.size() >= kMaxDecoders && m_mapDecoders.count(page) == 0) {
        page = 1252;
    }
    auto& slot = m_mapDecoders[page];
    if (!slot) {
        slot = std::make_unique<CodePageDecoder>(page);
    }
    return *slot;
}

CodePageDecoder& RtfInterpreter::Decoder() {
    const int page = State().m_nCodePage != 0 ? State().m_nCodePage : m_nDocCodePage;
    if (page != m_nDecoderPage) {
        if (m_pDecoder != nullptr) {
            // A lead byte left from the old page must not pair with a later byte when that page
            // comes back.
            m_pDecoder->Reset();
        }
        m_pDecoder = &DecoderFor(page);
        m_nDecoderPage = page;
    }
    return *m_pDecoder;
}

void RtfInterpreter::BeginParagraph() {
    if (!m_bParaOpen) {
        m_bParaOpen = true;
        m_pSink->OnParagraphBegin(State().m_pf);
    }
}

void RtfInterpreter::Flush() {
    if (!m_strText.empty()) {
        BeginParagraph();
        m_pSink->OnText(m_strText, m_cfText);
        m_strText.clear();
    }
    m_bFormatChanged = true;
}

void RtfInterpreter::AppendChar(char32_t cp) {
    if (m_nHighSurrogate != 0) {
        const char32_t high = m_nHighSurrogate;
        // Cleared before the recursive call below, which would otherwise come back here without
        // end. D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        m_nHighSurrogate = 0;
        if (cp >= 0xDC00 && cp <= 0xDFFF) {
            cp = 0x10000 + ((high - 0xD800) << 10) + (cp - 0xDC00);
        } else {
            AppendChar(0xFFFD);
        }
    }
    if (cp >= 0xD800 && cp <= 0xDBFF) {
        m_nHighSurrogate = cp;
        return;
    }
    if (cp >= 0xDC00 && cp <= 0xDFFF) {
        cp = 0xFFFD;
    }
    if ((cp < 0x20 && cp != '\t') || cp == 0x7F) {
        return;
    }
    if (m_strText.empty()) {
        m_cfText = State().m_cf;
        m_bFormatChanged = false;
    } else if (m_bFormatChanged) {
        // Equal formats keep the run whole, so bold turned on and off again between two letters
        // does not split it.
        if (!(m_cfText == State().m_cf)) {
            BeginParagraph();
            m_pSink->OnText(m_strText, m_cfText);
            m_strText.clear();
            m_cfText = State().m_cf;
        }
        m_bFormatChanged = false;
    }
    if (cp < 0x80) {
        m_strText += static_cast<char>(cp);
    } else {
        AppendUtf8(m_strText, cp);
    }
}

void RtfInterpreter::AppendAscii(std::string_view text) {
    // Needs non-empty printable ASCII. The first character settles any waiting surrogate and the
    // run's format; the rest can then be appended unchecked.
    AppendChar(static_cast<unsigned char>(text[0]));
    m_strText.append(text.substr(1));
}

void RtfInterpreter::AppendByte(unsigned char c) {
    const SymbolFontKind symbol = State().m_eSymbol;
    if (symbol != SymbolFontKind::None) {
        const char32_t cp = MapSymbolFontChar(symbol, c);
        if (cp != 0) {
            AppendChar(cp);
        }
        return;
    }
    char32_t cp = 0;
    if (Decoder().Feed(c, cp)) {
        AppendChar(cp);
    }
}

void RtfInterpreter::AppendUnicode(int32_t value) {
    // Negative values stand for the upper half of the 16-bit range: -3913 becomes 61623, U+F0B7,
    // which a symbol font maps as byte B7.
    char32_t cp = static_cast<char32_t>(value < 0 ? value + 65536 : value);
    if (value < -32768 || cp > 0x10FFFF) {
        cp = 0xFFFD;
    }
    const SymbolFontKind symbol = State().m_eSymbol;
    if (symbol != SymbolFontKind::None && cp >= 0xF020 && cp <= 0xF0FF) {
        cp = MapSymbolFontChar(symbol, static_cast<unsigned char>(cp - 0xF000));
        if (cp == 0) {
            return;
        }
    }
    if (m_pDecoder != nullptr) {
        // The character ends any double-byte sequence left half read.
        m_pDecoder->Reset();
    }
    AppendChar(cp);
}

void RtfInterpreter::NormalText(std::string_view text) {
    std::size_t i = 0;
    if (m_nSkipChars > 0) {
        const auto skip =
            std::min<std::size_t>(static_cast<std::size_t>(m_nSkipChars), text.size());
        m_nSkipChars -= static_cast<int>(skip);
        i = skip;
    }
    const bool symbol = State().m_eSymbol != SymbolFontKind::None;
    while (i < text.size()) {
        // Plain ASCII is the same in every page: append it whole.
        std::size_t j = i;
        while (j < text.size() && static_cast<unsigned char>(text[j]) >= 0x20 &&
               static_cast<unsigned char>(text[j]) < 0x7F) {
            ++j;
        }
        // After a lead byte an ASCII value can be the second half of a character, and in a symbol
        // font it has to go through the font's map, so both cases go byte by byte.
        if (j > i && !symbol && !Decoder().HasPendingLead()) {
            AppendAscii(text.substr(i, j - i));
            i = j;
            continue;
        }
        AppendByte(static_cast<unsigned char>(text[i]));
        ++i;
    }
}
