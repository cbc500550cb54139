/*
 * Drives the reading of an RTF document: Run takes tokens one by one and hands each to the handler
 * for its kind. Those handlers look at the current group's destination to decide whether content
 * becomes text, fills a table, a picture or a field instruction, or is dropped. BeginGroup copies
 * the state on top of m_stack and EndGroup pops it, finishing whatever was tied to that depth.
 * Output goes to m_pSink, which points to m_notes during a footnote, and EndDocument replays the
 * notes after the main text.
 */
#include "richtext/RtfInterpreter.h"

#include "platform/PageRelease.h"

// pUsedUp is null or points to the start of the same text as rtf, in memory whose pages may be
// given up once read; the caller cannot read that text again afterwards.
RtfReadResult RtfInterpreter::Run(std::string_view rtf, char* pUsedUp) {
    // No token keeps a view of the text past its own handling: what lies before the
    // tokenizer's position is never looked at again.
    constexpr std::size_t kReleaseStep = std::size_t{1} << 18;
    char* pReleasedTo = pUsedUp;
    // Only recorded: reading goes on without the signature, but the result is then not reported as
    // balanced.
    m_result.m_bRtf = rtf.substr(0, 5) == "{\\rtf";
    m_stack.reserve(64);
    // The base state, below the document's own group. It is not popped, so State() has something
    // to return even for empty input.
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
        // Pages are given back in steps of 262144 bytes rather than after each token.
        if (pUsedUp != nullptr && pUsedUp + tokenizer.Position() - pReleasedTo >=
                                      static_cast<std::ptrdiff_t>(kReleaseStep)) {
            pReleasedTo = ReleaseWholePages(pReleasedTo, pUsedUp + tokenizer.Position());
        }
    }
    if (!m_bEnded) {
        if (m_stack.size() > 1 || m_nOverflow > 0) {
            balanced = false;
        }
        // Input ended inside open groups. They are closed as if their braces were there, so an
        // unfinished picture or note is still delivered. The overflow count goes first, since
        // EndGroup would only count it down and pop nothing.
        m_nOverflow = 0;
        while (!m_bEnded && m_stack.size() > 1) {
            EndGroup();
        }
        EndDocument();
    }
    m_result.m_bBalanced = balanced && m_result.m_bRtf;
    return m_result;
}

void RtfInterpreter::BeginGroup() {
    m_nSkipChars = 0;
    m_bIgnorable = false;
    // Groups beyond the limit are counted, not stored, so their closing braces still match. With a
    // limit of 3 the stack grows to 4, the base and three groups; words in deeper groups change
    // the deepest stored state.
    if (static_cast<int>(m_stack.size()) > m_limits.m_nMaxDepth) {
        ++m_nOverflow;
        m_result.m_bDepthLimited = true;
        return;
    }
    m_stack.push_back(m_stack.back());
}

// Closes what was opened at this depth before popping, because the picture, the note's last
// paragraph and the document end still need this group's state.
void RtfInterpreter::EndGroup() {
    m_nSkipChars = 0;
    m_bIgnorable = false;
    if (m_nOverflow > 0) {
        --m_nOverflow;
        return;
    }
    const std::size_t depth = m_stack.size();
    const RtfDest dest = State().m_eDest;
    // A font in its own group that lacks the closing semicolon. An entry written directly in the
    // table's group is finished further down.
    if (dest == RtfDest::FontTable && m_bFontEntryOpen && depth > m_nFontTableDepth) {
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
        // The note's pending text and paragraph end have to go out while m_pSink still points to
        // m_notes.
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
        for (RtfGroupState& state : m_stack) {
            ApplyFont(state, state.m_nFont < 0 ? m_nDefFont : state.m_nFont);
        }
    }
}

// Runs once: a second call, as when Run finishes after the closing brace already ended the
// document, does nothing. Without notes a paragraph still open gets no OnParagraphEnd; the sink
// has to finish it in OnDocumentEnd.
void RtfInterpreter::EndDocument() {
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

void RtfInterpreter::OnText(std::string_view text) {
    switch (State().m_eDest) {
    case RtfDest::Normal:
        NormalText(text);
        break;
    case RtfDest::FontTable:
        FontTableText(text);
        break;
    case RtfDest::ColorTable:
        ColorTableText(text);
        break;
    case RtfDest::Picture:
        PictureText(text);
        break;
    case RtfDest::FieldInst:
        FieldText(text);
        break;
    case RtfDest::Skip:
    case RtfDest::UprSkip:
        break;
    }
}

void RtfInterpreter::OnByte(unsigned char c) {
    switch (State().m_eDest) {
    case RtfDest::Normal:
        if (m_nSkipChars > 0) {
            --m_nSkipChars;
            return;
        }
        AppendByte(c);
        break;
    case RtfDest::FontTable:
        if (m_nSkipChars > 0) {
            --m_nSkipChars;
            return;
        }
        // Unlike in FontTableText, a semicolon written as \'3b is part of the name and does not
        // end the entry.
        m_fontEntry.m_strName += static_cast<char>(c);
        m_bFontEntryOpen = true;
        break;
    case RtfDest::FieldInst:
        OnText(std::string_view(reinterpret_cast<const char*>(&c), 1));
        break;
    default:
        break;
    }
}

void RtfInterpreter::OnBinary(std::string_view data) {
    if (State().m_eDest == RtfDest::Picture) {
        PictureBinary(data);
    }
}

void RtfInterpreter::OnSymbol(char c) {
    if (c == '*') {
        // Remembered for the next control word, which OnWord then treats as optional.
        m_bIgnorable = m_bStarAllowed;
        return;
    }
    if (c == '~' && State().m_eDest == RtfDest::FontTable) {
        // The writer spells a no-break space in a face name this way; it stays part of
        // the name, so "\~Symbol" is not the Symbol face.
        OnByte(0xA0);
        return;
    }
    if (State().m_eDest != RtfDest::Normal) {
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

void RtfInterpreter::OnWord(const RtfToken& token) {
    const RtfWord word = LookUpRtfWord(token.m_strText);
    const bool ignorable = m_bIgnorable;
    // Cleared before any return, so that \* affects one word only.
    m_bIgnorable = false;
    const RtfDest dest = State().m_eDest;
    if (dest == RtfDest::Skip) {
        return;
    }
    if (dest == RtfDest::UprSkip) {
        if (word == RtfWord::ud) {
            State().m_eDest = RtfDest::Normal;
        }
        return;
    }
    // Tried before the \* check, so a destination known here is read even when it is marked
    // optional.
    if (DestinationWord(word)) {
        return;
    }
    if (ignorable) {
        // An optional destination this reader does not know.
        State().m_eDest = RtfDest::Skip;
        return;
    }
    switch (dest) {
    case RtfDest::Normal:
        if (m_nSkipChars > 0) {
            --m_nSkipChars;
            return;
        }
        NormalWord(word, token);
        break;
    case RtfDest::FontTable:
        FontTableWord(word, token);
        break;
    case RtfDest::ColorTable:
        ColorTableWord(word, token);
        break;
    case RtfDest::Picture:
        PictureWord(word, token);
        break;
    default:
        break;
    }
}

void RtfInterpreter::NormalWord(RtfWord word, const RtfToken& token) {
    // Each word belongs to one group; the first that knows it handles it.
    if (DocumentWord(word, token) || CharacterWord(word, token) || ParagraphWord(word, token) ||
        BreakOrTableWord(word, token)) {
        return;
    }
    // The result is not needed: a word that no handler knows is ignored.
    CharacterNameWord(word, token);
}

bool RtfInterpreter::DocumentWord(RtfWord word, const RtfToken& token) {
    const int v = token.m_nParam;
    switch (word) {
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
        // \ansicpg0 or one without a number leaves the page set by \ansi, \mac, \pc or \pca.
        if (v > 0) {
            m_nDocCodePage = v;
        }
        break;
    case RtfWord::deff:
        // Only the number is kept, as the font table usually follows; EndGroup applies the font
        // when that table closes.
        m_nDefFont = v;
        break;
    default:
        return false;
    }
    return true;
}
