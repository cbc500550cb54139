#include "richtext/RtfReader.h"

#include "platform/AnsiCodec.h"
#include "richtext/CodePageDecoder.h"
#include "richtext/RtfControlWords.h"
#include "richtext/RtfEventRecorder.h"
#include "richtext/RtfSink.h"
#include "richtext/RtfTokenizer.h"
#include "richtext/SymbolFontMap.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

enum class Dest : uint8_t { Normal, Skip, FontTable, ColorTable, Picture, FieldInst, UprSkip };

struct FontEntry {
    std::string m_strName;
    RtfFontFamily m_eFamily = RtfFontFamily::Nil;
    int m_nPitch = 0;
    int m_nCharset = 0;
    int m_nCodePage = 0;
    SymbolFontKind m_eSymbol = SymbolFontKind::None;
};

struct GroupState {
    RtfCharFormat m_cf;
    RtfParaFormat m_pf;
    int m_nFont = -1;
    int m_nUc = 1;
    int m_nCodePage = 0; // 0: the document's page
    SymbolFontKind m_eSymbol = SymbolFontKind::None;
    Dest m_eDest = Dest::Normal;
};

struct FieldState {
    std::size_t m_nDepth = 0;
    std::string m_strInstruction;
};

constexpr int kMaxHalfPoints = 3276;
constexpr int kMaxTwips = 31680 * 4;

int Clamp(int value, int lo, int hi) {
    return std::max(lo, std::min(value, hi));
}

std::string LinkOfInstruction(std::string_view instr) {
    std::size_t pos = instr.find_first_not_of(" \t");
    if (pos == std::string_view::npos || instr.compare(pos, 9, "HYPERLINK") != 0) {
        return {};
    }
    pos += 9;
    std::string anchor;
    std::string target;
    bool local = false;
    while (pos < instr.size()) {
        while (pos < instr.size() && instr[pos] == ' ') {
            ++pos;
        }
        if (pos >= instr.size()) {
            break;
        }
        std::string word;
        if (instr[pos] == '"') {
            const std::size_t end = instr.find('"', pos + 1);
            word = std::string(instr.substr(
                pos + 1, end == std::string_view::npos ? std::string_view::npos : end - pos - 1));
            pos = end == std::string_view::npos ? instr.size() : end + 1;
        } else {
            const std::size_t end = instr.find(' ', pos);
            word = std::string(instr.substr(
                pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
            pos = end == std::string_view::npos ? instr.size() : end;
        }
        if (word == "\\l") {
            local = true;
        } else if (!word.empty() && word[0] == '\\') {
            continue;
        } else if (local && anchor.empty()) {
            anchor = word;
            local = false;
        } else if (target.empty()) {
            target = word;
        }
    }
    if (!anchor.empty()) {
        target += "#" + anchor;
    }
    return target;
}

class Interpreter final {
public:
    Interpreter(RtfSink& sink, const RtfReaderLimits& limits)
        : m_sink(sink), m_pSink(&sink), m_limits(limits) {}

    RtfReadResult Run(std::string_view rtf);

private:
    GroupState& State() { return m_stack.back(); }

    void BeginGroup();
    void EndGroup();
    void OnWord(const RtfToken& token);
    void OnSymbol(char c);
    void OnText(std::string_view text);
    void OnByte(unsigned char c);
    void OnBinary(std::string_view data);

    void NormalWord(RtfWord word, const RtfToken& token);
    void FontTableWord(RtfWord word, const RtfToken& token);
    void PictureWord(RtfWord word, const RtfToken& token);
    bool DestinationWord(RtfWord word);

    void AppendByte(unsigned char c);
    void AppendAscii(std::string_view text);
    void AppendChar(char32_t cp);
    void AppendUnicode(int32_t value);
    void Flush();
    void BeginParagraph();
    void MarkFormatChanged() { m_bFormatChanged = true; }
    CodePageDecoder& Decoder();
    CodePageDecoder& DecoderFor(int page);
    void DecodeFontName();

    void SetFont(int nFont);
    void ApplyFont(GroupState& state, int nFont);
    void ResetCharFormat();
    void FinishFontEntry();
    void FinishColor();
    void EmitPicture();
    void EndDocument();
    RtfColor ColorAt(int index) const;

    RtfSink& m_sink;
    RtfSink* m_pSink; // the document, or the footnote recorder while inside a footnote
    const RtfReaderLimits& m_limits;
    RtfEventRecorder m_notes;
    std::size_t m_nFootnoteDepth = 0;
    int m_nFootnotes = 0;
    bool m_bMainParaOpen = false;
    bool m_bAtGroupStart = false;
    bool m_bStarAllowed = false;
    RtfReadResult m_result;

    std::vector<GroupState> m_stack;
    int m_nOverflow = 0;
    bool m_bIgnorable = false;
    int m_nSkipChars = 0;
    char32_t m_nHighSurrogate = 0;
    bool m_bEnded = false;
    bool m_bParaOpen = false;

    int m_nDocCodePage = 1252;
    int m_nDefFont = 0;
    std::unordered_map<int, FontEntry> m_mapFonts;
    std::vector<RtfColor> m_vecColors;

    std::map<int, std::unique_ptr<CodePageDecoder>> m_mapDecoders;
    CodePageDecoder* m_pDecoder = nullptr;
    int m_nDecoderPage = -1;

    std::string m_strText;
    RtfCharFormat m_cfText;
    bool m_bFormatChanged = true;

    // Font table entry being read.
    int m_nFontEntry = -1;
    FontEntry m_fontEntry;
    bool m_bFontEntryOpen = false;
    bool m_bFontCodePageGiven = false;
    std::string m_strFontName; // the decoded part of the name being read
    std::size_t m_nFontTableDepth = 0;

    RtfColor m_crEntry;
    bool m_bColorSet = false;

    RtfPicture m_pict;
    std::size_t m_nPictDepth = 0;
    int m_nPictNibble = -1;
    bool m_bPictTooBig = false;

    std::vector<FieldState> m_vecFields;

    RtfRowFormat m_row;
    RtfCellFormat m_cellPending;
    RtfTabKind m_eTabKind = RtfTabKind::Left;
};

RtfReadResult Interpreter::Run(std::string_view rtf) {
    m_result.m_bRtf = rtf.substr(0, 5) == "{\\rtf";
    m_stack.reserve(64);
    m_stack.emplace_back();
    bool balanced = true;
    RtfTokenizer tokenizer(rtf);
    while (!m_bEnded) {
        const RtfToken token = tokenizer.Next();
        if (token.m_eKind == RtfTokenKind::End) {
            break;
        }
        // \* marks a destination only as the first thing in its group.
        m_bStarAllowed = m_bAtGroupStart;
        m_bAtGroupStart = token.m_eKind == RtfTokenKind::GroupStart;
        switch (token.m_eKind) {
        case RtfTokenKind::GroupStart:
            BeginGroup();
            break;
        case RtfTokenKind::GroupEnd:
            if (m_nOverflow == 0 && m_stack.size() == 1) {
                balanced = false; // a closing brace too many: nothing to close
            } else {
                EndGroup();
            }
            break;
        case RtfTokenKind::ControlWord:
            OnWord(token);
            break;
        case RtfTokenKind::ControlSymbol:
            OnSymbol(token.m_strText[0]);
            break;
        case RtfTokenKind::Text:
            OnText(token.m_strText);
            break;
        case RtfTokenKind::HexByte:
            OnByte(static_cast<unsigned char>(token.m_nParam));
            break;
        case RtfTokenKind::Binary:
            OnBinary(token.m_strText);
            break;
        case RtfTokenKind::End:
            break;
        }
    }
    if (!m_bEnded) {
        if (m_stack.size() > 1 || m_nOverflow > 0) {
            balanced = false;
        }
        m_nOverflow = 0;
        while (!m_bEnded && m_stack.size() > 1) {
            EndGroup();
        }
        EndDocument();
    }
    m_result.m_bBalanced = balanced && m_result.m_bRtf;
    return m_result;
}

void Interpreter::BeginGroup() {
    m_nSkipChars = 0;
    m_bIgnorable = false;
    if (static_cast<int>(m_stack.size()) > m_limits.m_nMaxDepth) {
        ++m_nOverflow;
        m_result.m_bDepthLimited = true;
        return;
    }
    m_stack.push_back(m_stack.back());
}

void Interpreter::EndGroup() {
    m_nSkipChars = 0;
    m_bIgnorable = false;
    if (m_nOverflow > 0) {
        --m_nOverflow;
        return;
    }
    const std::size_t depth = m_stack.size();
    const Dest dest = State().m_eDest;
    if (dest == Dest::FontTable && m_bFontEntryOpen && depth > m_nFontTableDepth) {
        FinishFontEntry();
    }
    if (m_nPictDepth == depth) {
        EmitPicture();
        m_nPictDepth = 0;
    }
    while (!m_vecFields.empty() && m_vecFields.back().m_nDepth >= depth) {
        m_vecFields.pop_back();
    }
    if (depth == m_nFootnoteDepth) {
        Flush();
        if (m_bParaOpen) {
            m_pSink->OnParagraphEnd(State().m_pf, State().m_cf);
        }
        m_bParaOpen = m_bMainParaOpen;
        m_pSink = &m_sink;
        m_nFootnoteDepth = 0;
    }
    if (depth == 2) {
        // The group that holds the document closes: anything after it is not read.
        EndDocument();
        return;
    }
    m_stack.pop_back();
    MarkFormatChanged();
    if (depth == m_nFontTableDepth) {
        if (m_bFontEntryOpen) {
            FinishFontEntry();
        }
        m_nFontTableDepth = 0;
        // Text before the table named fonts that only now exist.
        for (GroupState& state : m_stack) {
            ApplyFont(state, state.m_nFont < 0 ? m_nDefFont : state.m_nFont);
        }
    }
}

void Interpreter::EndDocument() {
    if (m_bEnded) {
        return;
    }
    Flush();
    m_bEnded = true;
    if (m_notes.Empty()) {
        m_sink.OnDocumentEnd(State().m_pf, State().m_cf);
        return;
    }
    // Footnotes follow the text, as on a printed page.
    if (m_bParaOpen) {
        m_sink.OnParagraphEnd(State().m_pf, State().m_cf);
    }
    m_notes.Replay(m_sink);
    m_sink.OnDocumentEnd(RtfParaFormat{}, State().m_cf);
}

CodePageDecoder& Interpreter::DecoderFor(int page) {
    // A file that names page after page gets no decoder for each of them.
    constexpr std::size_t kMaxDecoders = 32;
    if (m_mapDecoders.size() >= kMaxDecoders && m_mapDecoders.count(page) == 0) {
        page = 1252;
    }
    auto& slot = m_mapDecoders[page];
    if (!slot) {
        slot = std::make_unique<CodePageDecoder>(page);
    }
    return *slot;
}

CodePageDecoder& Interpreter::Decoder() {
    const int page = State().m_nCodePage != 0 ? State().m_nCodePage : m_nDocCodePage;
    if (page != m_nDecoderPage) {
        if (m_pDecoder != nullptr) {
            m_pDecoder->Reset();
        }
        m_pDecoder = &DecoderFor(page);
        m_nDecoderPage = page;
    }
    return *m_pDecoder;
}

void Interpreter::BeginParagraph() {
    if (!m_bParaOpen) {
        m_bParaOpen = true;
        m_pSink->OnParagraphBegin(State().m_pf);
    }
}

void Interpreter::Flush() {
    if (!m_strText.empty()) {
        BeginParagraph();
        m_pSink->OnText(m_strText, m_cfText);
        m_strText.clear();
    }
    m_bFormatChanged = true;
}

void Interpreter::AppendChar(char32_t cp) {
    if (m_nHighSurrogate != 0) {
        const char32_t high = m_nHighSurrogate;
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

void Interpreter::AppendAscii(std::string_view text) {
    AppendChar(static_cast<unsigned char>(text[0]));
    m_strText.append(text.substr(1));
}

void Interpreter::AppendByte(unsigned char c) {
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

void Interpreter::AppendUnicode(int32_t value) {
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
        m_pDecoder->Reset();
    }
    AppendChar(cp);
}

void Interpreter::OnText(std::string_view text) {
    switch (State().m_eDest) {
    case Dest::Normal: {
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
            if (j > i && !symbol && !Decoder().HasPendingLead()) {
                AppendAscii(text.substr(i, j - i));
                i = j;
                continue;
            }
            AppendByte(static_cast<unsigned char>(text[i]));
            ++i;
        }
        break;
    }
    case Dest::FontTable:
        for (char c : text) {
            if (m_nSkipChars > 0) {
                --m_nSkipChars;
                continue;
            }
            if (c == ';') {
                FinishFontEntry();
            } else {
                m_fontEntry.m_strName += c;
                m_bFontEntryOpen = true;
            }
        }
        break;
    case Dest::ColorTable:
        for (char c : text) {
            if (c == ';') {
                FinishColor();
            }
        }
        break;
    case Dest::Picture:
        for (char c : text) {
            int v = -1;
            if (c >= '0' && c <= '9') {
                v = c - '0';
            } else if (c >= 'a' && c <= 'f') {
                v = c - 'a' + 10;
            } else if (c >= 'A' && c <= 'F') {
                v = c - 'A' + 10;
            }
            if (v < 0) {
                continue;
            }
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
        break;
    case Dest::FieldInst:
        if (!m_vecFields.empty()) {
            std::string& instr = m_vecFields.back().m_strInstruction;
            const std::size_t room = m_limits.m_nMaxFieldInstruction -
                                     std::min(instr.size(), m_limits.m_nMaxFieldInstruction);
            instr.append(text.substr(0, room));
        }
        break;
    case Dest::Skip:
    case Dest::UprSkip:
        break;
    }
}

void Interpreter::OnByte(unsigned char c) {
    switch (State().m_eDest) {
    case Dest::Normal:
        if (m_nSkipChars > 0) {
            --m_nSkipChars;
            return;
        }
        AppendByte(c);
        break;
    case Dest::FontTable:
        if (m_nSkipChars > 0) {
            --m_nSkipChars;
            return;
        }
        m_fontEntry.m_strName += static_cast<char>(c);
        m_bFontEntryOpen = true;
        break;
    case Dest::FieldInst:
        OnText(std::string_view(reinterpret_cast<const char*>(&c), 1));
        break;
    default:
        break;
    }
}

void Interpreter::OnBinary(std::string_view data) {
    if (State().m_eDest == Dest::Picture) {
        const std::size_t room = m_limits.m_nMaxPictureBytes -
                                 std::min(m_pict.m_strData.size(), m_limits.m_nMaxPictureBytes);
        if (data.size() > room) {
            m_bPictTooBig = true;
        }
        m_pict.m_strData.append(data.substr(0, room));
    }
}

void Interpreter::OnSymbol(char c) {
    if (c == '*') {
        m_bIgnorable = m_bStarAllowed;
        return;
    }
    if (State().m_eDest != Dest::Normal) {
        return;
    }
    if (m_nSkipChars > 0) {
        --m_nSkipChars;
        return;
    }
    switch (c) {
    case '~':
        AppendChar(0x00A0);
        break;
    case '-':
        AppendChar(0x00AD);
        break;
    case '_':
        AppendChar(0x2011);
        break;
    case '\t':
        AppendChar('\t');
        break;
    default:
        break;
    }
}

void Interpreter::OnWord(const RtfToken& token) {
    const RtfWord word = LookUpRtfWord(token.m_strText);
    const bool ignorable = m_bIgnorable;
    m_bIgnorable = false;
    const Dest dest = State().m_eDest;
    if (dest == Dest::Skip) {
        return;
    }
    if (dest == Dest::UprSkip) {
        if (word == RtfWord::ud) {
            State().m_eDest = Dest::Normal;
        }
        return;
    }
    if (DestinationWord(word)) {
        return;
    }
    if (ignorable) {
        // An optional destination this reader does not know.
        State().m_eDest = Dest::Skip;
        return;
    }
    switch (dest) {
    case Dest::Normal:
        if (m_nSkipChars > 0) {
            --m_nSkipChars;
            return;
        }
        NormalWord(word, token);
        break;
    case Dest::FontTable:
        FontTableWord(word, token);
        break;
    case Dest::ColorTable: {
        const int v = Clamp(token.m_nParam, 0, 255);
        if (word == RtfWord::red) {
            m_crEntry.m_nRed = static_cast<uint8_t>(v);
            m_bColorSet = true;
        } else if (word == RtfWord::green) {
            m_crEntry.m_nGreen = static_cast<uint8_t>(v);
            m_bColorSet = true;
        } else if (word == RtfWord::blue) {
            m_crEntry.m_nBlue = static_cast<uint8_t>(v);
            m_bColorSet = true;
        }
        break;
    }
    case Dest::Picture:
        PictureWord(word, token);
        break;
    default:
        break;
    }
}

bool Interpreter::DestinationWord(RtfWord word) {
    GroupState& state = State();
    switch (word) {
    case RtfWord::fonttbl:
        state.m_eDest = Dest::FontTable;
        m_nFontTableDepth = m_stack.size();
        m_bFontEntryOpen = false;
        m_fontEntry = FontEntry{};
        m_nFontEntry = -1;
        return true;
    case RtfWord::colortbl:
        state.m_eDest = Dest::ColorTable;
        m_vecColors.clear();
        m_crEntry = RtfColor::Rgb(0, 0, 0);
        m_bColorSet = false;
        return true;
    case RtfWord::pict:
        if (state.m_eDest != Dest::Normal || m_nPictDepth != 0) {
            state.m_eDest = Dest::Skip;
            return true;
        }
        state.m_eDest = Dest::Picture;
        m_pict = RtfPicture{};
        m_nPictDepth = m_stack.size();
        m_nPictNibble = -1;
        m_bPictTooBig = false;
        return true;
    case RtfWord::field:
        m_vecFields.push_back(FieldState{m_stack.size(), {}});
        return true;
    case RtfWord::fldinst:
        if (m_vecFields.empty() || state.m_eDest != Dest::Normal) {
            state.m_eDest = Dest::Skip;
        } else {
            state.m_eDest = Dest::FieldInst;
            m_vecFields.back().m_strInstruction.clear();
        }
        return true;
    case RtfWord::fldrslt:
        if (state.m_eDest != Dest::Normal) {
            state.m_eDest = Dest::Skip;
        } else if (!m_vecFields.empty()) {
            std::string link = LinkOfInstruction(m_vecFields.back().m_strInstruction);
            if (!link.empty()) {
                state.m_cf.m_strLink = std::move(link);
                MarkFormatChanged();
            }
        }
        return true;
    case RtfWord::upr:
        state.m_eDest = Dest::UprSkip;
        return true;
    case RtfWord::footnote:
        if (state.m_eDest != Dest::Normal || m_nFootnoteDepth != 0) {
            state.m_eDest = Dest::Skip;
            return true;
        }
        Flush();
        m_bMainParaOpen = m_bParaOpen;
        m_bParaOpen = false;
        m_pSink = &m_notes;
        m_nFootnoteDepth = m_stack.size();
        ++m_nFootnotes;
        return true;
    case RtfWord::ud:
    case RtfWord::shppict:
    case RtfWord::pntext:
    case RtfWord::listtext:
    case RtfWord::result:
    case RtfWord::object:
    case RtfWord::shp:
    case RtfWord::shprslt:
        return true;
    case RtfWord::SkippedDestination:
        state.m_eDest = Dest::Skip;
        return true;
    default:
        return false;
    }
}

void Interpreter::FontTableWord(RtfWord word, const RtfToken& token) {
    switch (word) {
    case RtfWord::f:
        if (m_bFontEntryOpen) {
            FinishFontEntry();
        }
        m_fontEntry = FontEntry{};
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
        DecodeFontName();
        const int32_t v = token.m_nParam;
        const auto cp = static_cast<char32_t>(v < 0 ? v + 65536 : v);
        if (cp >= 0x20 && (cp < 0xD800 || cp > 0xDFFF)) {
            AppendUtf8(m_strFontName, cp);
        }
        m_nSkipChars = State().m_nUc;
        m_bFontEntryOpen = true;
        break;
    }
    case RtfWord::uc:
        State().m_nUc = Clamp(token.m_nParam, 0, 16);
        break;
    default:
        break;
    }
}

void Interpreter::DecodeFontName() {
    // Names of fonts for other scripts are written in that script's code page.
    const int page = m_fontEntry.m_nCodePage != 0 ? m_fontEntry.m_nCodePage : m_nDocCodePage;
    CodePageDecoder& decoder = DecoderFor(page);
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

void Interpreter::FinishFontEntry() {
    m_bFontEntryOpen = false;
    if (m_nFontEntry < 0) {
        m_fontEntry = FontEntry{};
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
    if (m_fontEntry.m_nCharset == 2 || m_fontEntry.m_eSymbol != SymbolFontKind::None) {
        m_fontEntry.m_nCodePage = 0;
    }
    m_mapFonts[m_nFontEntry] = std::move(m_fontEntry);
    m_fontEntry = FontEntry{};
    m_nFontEntry = -1;
}

void Interpreter::FinishColor() {
    m_vecColors.push_back(m_bColorSet ? m_crEntry : RtfColor{});
    m_crEntry = RtfColor::Rgb(0, 0, 0);
    m_bColorSet = false;
}

RtfColor Interpreter::ColorAt(int index) const {
    if (index < 0 || index >= static_cast<int>(m_vecColors.size())) {
        return RtfColor{};
    }
    return m_vecColors[static_cast<std::size_t>(index)];
}

void Interpreter::SetFont(int nFont) {
    ApplyFont(State(), nFont);
}

void Interpreter::ApplyFont(GroupState& state, int nFont) {
    state.m_nFont = nFont;
    auto it = m_mapFonts.find(nFont);
    if (it == m_mapFonts.end()) {
        it = m_mapFonts.find(m_nDefFont);
    }
    if (it == m_mapFonts.end()) {
        return;
    }
    const FontEntry& font = it->second;
    state.m_cf.m_strFace = font.m_strName;
    state.m_cf.m_eFamily = font.m_eFamily;
    state.m_cf.m_nPitch = font.m_nPitch;
    state.m_cf.m_nCharset = font.m_nCharset;
    state.m_nCodePage = font.m_nCodePage;
    state.m_eSymbol = font.m_eSymbol;
    MarkFormatChanged();
}

void Interpreter::ResetCharFormat() {
    GroupState& state = State();
    std::string link = std::move(state.m_cf.m_strLink);
    state.m_cf = RtfCharFormat{};
    state.m_cf.m_strLink = std::move(link);
    state.m_nCodePage = 0;
    state.m_eSymbol = SymbolFontKind::None;
    SetFont(m_nDefFont);
    state.m_nFont = -1;
    MarkFormatChanged();
}

void Interpreter::PictureWord(RtfWord word, const RtfToken& token) {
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
        m_pict.m_nWidth = Clamp(v, 0, 1 << 20);
        break;
    case RtfWord::pich:
        m_pict.m_nHeight = Clamp(v, 0, 1 << 20);
        break;
    case RtfWord::picwgoal:
        m_pict.m_nGoalWidth = Clamp(v, 0, kMaxTwips);
        break;
    case RtfWord::pichgoal:
        m_pict.m_nGoalHeight = Clamp(v, 0, kMaxTwips);
        break;
    case RtfWord::picscalex:
        m_pict.m_nScaleX = Clamp(v, 1, 1000);
        break;
    case RtfWord::picscaley:
        m_pict.m_nScaleY = Clamp(v, 1, 1000);
        break;
    default:
        break;
    }
}

void Interpreter::EmitPicture() {
    if (m_bPictTooBig || m_pict.m_eKind == RtfPictureKind::Unknown || m_pict.m_strData.empty()) {
        ++m_result.m_nPicturesDropped;
        m_pict = RtfPicture{};
        return;
    }
    Flush();
    // The picture belongs to the text around it, one level out.
    const GroupState& outer = m_stack[m_stack.size() - 2];
    if (!m_bParaOpen) {
        m_bParaOpen = true;
        m_pSink->OnParagraphBegin(outer.m_pf);
    }
    m_pSink->OnPicture(m_pict, outer.m_cf);
    m_pict = RtfPicture{};
}

void Interpreter::NormalWord(RtfWord word, const RtfToken& token) {
    GroupState& state = State();
    RtfCharFormat& cf = state.m_cf;
    RtfParaFormat& pf = state.m_pf;
    const int v = token.m_nParam;
    const bool on = !token.m_bHasParam || v != 0;
    switch (word) {
    // Document
    case RtfWord::ansi:
        m_nDocCodePage = 1252;
        break;
    case RtfWord::mac:
        m_nDocCodePage = 10000;
        break;
    case RtfWord::pc:
        m_nDocCodePage = 437;
        break;
    case RtfWord::pca:
        m_nDocCodePage = 850;
        break;
    case RtfWord::ansicpg:
        if (v > 0) {
            m_nDocCodePage = v;
        }
        break;
    case RtfWord::deff:
        m_nDefFont = v;
        break;
    // Characters
    case RtfWord::plain:
        ResetCharFormat();
        break;
    case RtfWord::f:
        SetFont(v);
        break;
    case RtfWord::fs:
        cf.m_nHalfPoints = v <= 0 ? 24 : std::min(v, kMaxHalfPoints);
        MarkFormatChanged();
        break;
    case RtfWord::b:
        cf.m_bBold = on;
        MarkFormatChanged();
        break;
    case RtfWord::i:
        cf.m_bItalic = on;
        MarkFormatChanged();
        break;
    case RtfWord::strike:
    case RtfWord::striked:
        cf.m_bStrike = on;
        MarkFormatChanged();
        break;
    case RtfWord::v:
        cf.m_bHidden = on;
        MarkFormatChanged();
        break;
    case RtfWord::caps:
        cf.m_bCaps = on;
        MarkFormatChanged();
        break;
    case RtfWord::scaps:
        cf.m_bSmallCaps = on;
        MarkFormatChanged();
        break;
    case RtfWord::ul:
        cf.m_eUnderline = on ? RtfUnderline::Single : RtfUnderline::None;
        MarkFormatChanged();
        break;
    case RtfWord::ulnone:
        cf.m_eUnderline = RtfUnderline::None;
        MarkFormatChanged();
        break;
    case RtfWord::ulw:
        cf.m_eUnderline = on ? RtfUnderline::Words : RtfUnderline::None;
        MarkFormatChanged();
        break;
    case RtfWord::uldb:
        cf.m_eUnderline = on ? RtfUnderline::Double : RtfUnderline::None;
        MarkFormatChanged();
        break;
    case RtfWord::uld:
    case RtfWord::ulthd:
        cf.m_eUnderline = on ? RtfUnderline::Dotted : RtfUnderline::None;
        MarkFormatChanged();
        break;
    case RtfWord::uldash:
    case RtfWord::uldashd:
    case RtfWord::uldashdd:
    case RtfWord::ulldash:
    case RtfWord::ulthdash:
    case RtfWord::ulthdashd:
    case RtfWord::ulthdashdd:
    case RtfWord::ulthldash:
        cf.m_eUnderline = on ? RtfUnderline::Dash : RtfUnderline::None;
        MarkFormatChanged();
        break;
    case RtfWord::ulwave:
    case RtfWord::ulhwave:
    case RtfWord::ululdbwave:
        cf.m_eUnderline = on ? RtfUnderline::Wave : RtfUnderline::None;
        MarkFormatChanged();
        break;
    case RtfWord::ulth:
        cf.m_eUnderline = on ? RtfUnderline::Thick : RtfUnderline::None;
        MarkFormatChanged();
        break;
    case RtfWord::cf:
        cf.m_crText = ColorAt(v);
        MarkFormatChanged();
        break;
    case RtfWord::cb:
    case RtfWord::highlight:
    case RtfWord::chcbpat:
        cf.m_crBack = v == 0 ? RtfColor{} : ColorAt(v);
        MarkFormatChanged();
        break;
    case RtfWord::super:
        cf.m_eVertical = on ? RtfVertical::Super : RtfVertical::Normal;
        MarkFormatChanged();
        break;
    case RtfWord::sub:
        cf.m_eVertical = on ? RtfVertical::Sub : RtfVertical::Normal;
        MarkFormatChanged();
        break;
    case RtfWord::nosupersub:
        cf.m_eVertical = RtfVertical::Normal;
        MarkFormatChanged();
        break;
    case RtfWord::up:
        cf.m_nOffsetHalfPoints = Clamp(token.m_bHasParam ? v : 6, -kMaxHalfPoints, kMaxHalfPoints);
        MarkFormatChanged();
        break;
    case RtfWord::dn:
        cf.m_nOffsetHalfPoints = -Clamp(token.m_bHasParam ? v : 6, -kMaxHalfPoints, kMaxHalfPoints);
        MarkFormatChanged();
        break;
    // Paragraphs
    case RtfWord::pard:
        pf = RtfParaFormat{};
        m_eTabKind = RtfTabKind::Left;
        break;
    case RtfWord::ql:
        pf.m_eAlign = RtfAlign::Left;
        break;
    case RtfWord::qc:
        pf.m_eAlign = RtfAlign::Center;
        break;
    case RtfWord::qr:
        pf.m_eAlign = RtfAlign::Right;
        break;
    case RtfWord::qj:
        pf.m_eAlign = RtfAlign::Justify;
        break;
    case RtfWord::li:
        pf.m_nLeftIndent = Clamp(v, -kMaxTwips, kMaxTwips);
        break;
    case RtfWord::ri:
        pf.m_nRightIndent = Clamp(v, -kMaxTwips, kMaxTwips);
        break;
    case RtfWord::fi:
        pf.m_nFirstIndent = Clamp(v, -kMaxTwips, kMaxTwips);
        break;
    case RtfWord::sb:
        pf.m_nSpaceBefore = Clamp(v, 0, kMaxTwips);
        break;
    case RtfWord::sa:
        pf.m_nSpaceAfter = Clamp(v, 0, kMaxTwips);
        break;
    case RtfWord::sl:
        pf.m_nLineSpacing = Clamp(v, -kMaxTwips, kMaxTwips);
        break;
    case RtfWord::slmult:
        pf.m_bLineMultiple = on;
        break;
    case RtfWord::tqr:
        m_eTabKind = RtfTabKind::Right;
        break;
    case RtfWord::tqc:
        m_eTabKind = RtfTabKind::Center;
        break;
    case RtfWord::tqdec:
        m_eTabKind = RtfTabKind::Decimal;
        break;
    case RtfWord::tx:
    case RtfWord::tb:
        if (pf.m_vecTabs.size() < 64) {
            pf.m_vecTabs.push_back(RtfTabStop{Clamp(v, 0, kMaxTwips), m_eTabKind});
        }
        m_eTabKind = RtfTabKind::Left;
        break;
    case RtfWord::keep:
        pf.m_bKeep = on;
        break;
    case RtfWord::keepn:
        pf.m_bKeepNext = on;
        break;
    case RtfWord::pagebb:
        pf.m_bPageBreakBefore = on;
        break;
    case RtfWord::intbl:
        pf.m_bInTable = on;
        break;
    // Breaks and tables
    case RtfWord::par:
    case RtfWord::sect:
        Flush();
        BeginParagraph();
        m_pSink->OnParagraphEnd(pf, cf);
        m_bParaOpen = false;
        break;
    case RtfWord::line:
        Flush();
        BeginParagraph();
        m_pSink->OnLineBreak(cf);
        break;
    case RtfWord::page:
        Flush();
        m_pSink->OnPageBreak();
        break;
    case RtfWord::cell: {
        Flush();
        // A cell mark puts its paragraph in the table even without \intbl.
        RtfParaFormat inTable = pf;
        inTable.m_bInTable = true;
        if (!m_bParaOpen) {
            m_bParaOpen = true;
            m_pSink->OnParagraphBegin(inTable);
        }
        m_pSink->OnCellEnd(inTable, cf);
        m_bParaOpen = false;
        break;
    }
    case RtfWord::row:
        Flush();
        m_pSink->OnRowEnd(m_row);
        break;
    case RtfWord::nestcell:
        AppendChar('\t');
        break;
    case RtfWord::nestrow:
        Flush();
        BeginParagraph();
        m_pSink->OnLineBreak(cf);
        break;
    case RtfWord::trowd:
        m_row = RtfRowFormat{};
        m_cellPending = RtfCellFormat{};
        break;
    case RtfWord::trleft:
        m_row.m_nLeft = Clamp(v, -kMaxTwips, kMaxTwips);
        break;
    case RtfWord::trgaph:
        m_row.m_nGap = Clamp(v, 0, kMaxTwips);
        break;
    case RtfWord::trqc:
        m_row.m_eAlign = RtfAlign::Center;
        break;
    case RtfWord::trqr:
        m_row.m_eAlign = RtfAlign::Right;
        break;
    case RtfWord::trql:
        m_row.m_eAlign = RtfAlign::Left;
        break;
    case RtfWord::clbrdrt:
    case RtfWord::clbrdrb:
    case RtfWord::clbrdrl:
    case RtfWord::clbrdrr:
        m_cellPending.m_bBorder = true;
        break;
    case RtfWord::clcbpat:
        m_cellPending.m_crBack = ColorAt(v);
        break;
    case RtfWord::cellx:
        if (m_row.m_vecCells.size() < 256) {
            m_cellPending.m_nRight = Clamp(v, -kMaxTwips, kMaxTwips);
            m_row.m_vecCells.push_back(m_cellPending);
        }
        m_cellPending = RtfCellFormat{};
        break;
    // Characters by name
    case RtfWord::tab:
        AppendChar('\t');
        break;
    case RtfWord::u:
        AppendUnicode(v);
        m_nSkipChars = state.m_nUc;
        break;
    case RtfWord::uc:
        state.m_nUc = Clamp(v, 0, 16);
        break;
    case RtfWord::emdash:
        AppendChar(0x2014);
        break;
    case RtfWord::endash:
        AppendChar(0x2013);
        break;
    case RtfWord::lquote:
        AppendChar(0x2018);
        break;
    case RtfWord::rquote:
        AppendChar(0x2019);
        break;
    case RtfWord::ldblquote:
        AppendChar(0x201C);
        break;
    case RtfWord::rdblquote:
        AppendChar(0x201D);
        break;
    case RtfWord::bullet:
        AppendChar(0x2022);
        break;
    case RtfWord::chftn:
        for (char c : std::to_string(m_nFootnoteDepth != 0 ? m_nFootnotes : m_nFootnotes + 1)) {
            AppendChar(static_cast<unsigned char>(c));
        }
        break;
    case RtfWord::emspace:
        AppendChar(0x2003);
        break;
    case RtfWord::enspace:
        AppendChar(0x2002);
        break;
    case RtfWord::qmspace:
        AppendChar(0x2005);
        break;
    case RtfWord::zwj:
        AppendChar(0x200D);
        break;
    case RtfWord::zwnj:
        AppendChar(0x200C);
        break;
    case RtfWord::ltrmark:
        AppendChar(0x200E);
        break;
    case RtfWord::rtlmark:
        AppendChar(0x200F);
        break;
    default:
        break;
    }
}

} // namespace

RtfReader::RtfReader(RtfSink& sink, RtfReaderLimits limits) : m_sink(sink), m_limits(limits) {}

RtfReadResult RtfReader::Read(std::string_view rtf) {
    Interpreter interpreter(m_sink, m_limits);
    return interpreter.Run(rtf);
}

int RtfPicture::DisplayWidth() const {
    long long natural = m_nGoalWidth;
    if (natural <= 0) {
        natural = (m_eKind == RtfPictureKind::Wmf || m_eKind == RtfPictureKind::Emf)
                      ? static_cast<long long>(m_nWidth) * 1440 / 2540
                      : static_cast<long long>(m_nWidth) * 15;
    }
    return static_cast<int>(std::min<long long>(natural * m_nScaleX / 100, 1 << 24));
}

int RtfPicture::DisplayHeight() const {
    long long natural = m_nGoalHeight;
    if (natural <= 0) {
        natural = (m_eKind == RtfPictureKind::Wmf || m_eKind == RtfPictureKind::Emf)
                      ? static_cast<long long>(m_nHeight) * 1440 / 2540
                      : static_cast<long long>(m_nHeight) * 15;
    }
    return static_cast<int>(std::min<long long>(natural * m_nScaleY / 100, 1 << 24));
}
