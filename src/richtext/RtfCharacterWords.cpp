#include "richtext/RtfInterpreter.h"

// \plain keeps the link, because the link comes from the enclosing field and not from character
// formatting; without this, a \plain inside a field result would cut the link short.
void RtfInterpreter::ResetCharFormat() {
    RtfGroupState& state = State();
    std::string link = std::move(state.m_cf.m_strLink);
    state.m_cf = RtfCharFormat{};
    state.m_cf.m_strLink = std::move(link);
    // Cleared before SetFont, which leaves both untouched when neither the font asked for nor the
    // default is in the table yet.
    state.m_nCodePage = 0;
    state.m_eSymbol = SymbolFontKind::None;
    SetFont(m_nDefFont);
    // Must follow SetFont, which stores the number. -1 means no font was chosen, so when the font
    // table closes EndGroup gives this state whatever m_nDefFont is by then.
    state.m_nFont = -1;
    MarkFormatChanged();
}

bool RtfInterpreter::CharacterWord(RtfWord word, const RtfToken& token) {
    RtfCharFormat& cf = State().m_cf;
    const int v = token.m_nParam;
    // A switch without a number is on: \b and \b1 turn bold on, \b0 turns it off.
    const bool on = !token.m_bHasParam || v != 0;
    switch (word) {
    case RtfWord::plain:
        ResetCharFormat();
        break;
    case RtfWord::f:
        SetFont(v);
        break;
    case RtfWord::fs:
        // Sizes are in half points: zero, a negative or a missing size that reads as 0 gives 24,
        // which is 12 points.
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
        // Background 0 means no colour of its own, even if the table's first entry holds one; text
        // colour 0 does go through the table.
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
        // Half points, positive upwards. Without a number the shift is 6, or 3 points; \dn stores
        // the same value negated, so \dn4 gives -4.
        cf.m_nOffsetHalfPoints =
            ClampParam(token.m_bHasParam ? v : 6, -kMaxHalfPoints, kMaxHalfPoints);
        MarkFormatChanged();
        break;
    case RtfWord::dn:
        cf.m_nOffsetHalfPoints =
            -ClampParam(token.m_bHasParam ? v : 6, -kMaxHalfPoints, kMaxHalfPoints);
        MarkFormatChanged();
        break;
    default:
        return false;
    }
    return true;
}

bool RtfInterpreter::CharacterNameWord(RtfWord word, const RtfToken& token) {
    RtfGroupState& state = State();
    const int v = token.m_nParam;
    switch (word) {
    case RtfWord::tab:
        AppendChar('\t');
        break;
    case RtfWord::u:
        AppendUnicode(v);
        m_nSkipChars = state.m_nUc;
        break;
    case RtfWord::uc:
        state.m_nUc = ClampParam(v, 0, 16);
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
        // The mark in the main text comes before its \footnote has raised the count, the one
        // inside the note after it. For the first note both give 1: 0 + 1 outside, 1 inside.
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
        return false;
    }
    return true;
}
