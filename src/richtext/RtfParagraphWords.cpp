/*
 * Applies paragraph, break and table control words. Paragraph words only edit the current group's
 * RtfParaFormat and the pending tab kind; the format reaches the sink when a paragraph begins and
 * again when it ends. Break and table words act at once or build up m_row and m_cellPending, and
 * \row hands over the finished layout. Both handlers return false for a word that is not theirs.
 */
#include "richtext/RtfInterpreter.h"

bool RtfInterpreter::ParagraphWord(RtfWord word, const RtfToken& token) {
    RtfParaFormat& pf = State().m_pf;
    const int v = token.m_nParam;
    // A toggle without a number is on: \keep and \keep1 set it, \keep0 clears it.
    const bool on = !token.m_bHasParam || v != 0;
    switch (word) {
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
        pf.m_nLeftIndent = ClampParam(v, -kMaxTwips, kMaxTwips);
        break;
    case RtfWord::ri:
        pf.m_nRightIndent = ClampParam(v, -kMaxTwips, kMaxTwips);
        break;
    case RtfWord::fi:
        pf.m_nFirstIndent = ClampParam(v, -kMaxTwips, kMaxTwips);
        break;
    case RtfWord::sb:
        pf.m_nSpaceBefore = ClampParam(v, 0, kMaxTwips);
        break;
    case RtfWord::sa:
        pf.m_nSpaceAfter = ClampParam(v, 0, kMaxTwips);
        break;
    case RtfWord::sl:
        pf.m_nLineSpacing = ClampParam(v, -kMaxTwips, kMaxTwips);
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
        // Stops past the 64th are dropped, but the pending kind is reset either way so that it
        // cannot pass to a later stop. \tqr\tx2880\tx4320 gives a right tab at 2880 and a left one
        // at 4320.
        if (pf.m_vecTabs.size() < 64) {
            pf.m_vecTabs.push_back(RtfTabStop{ClampParam(v, 0, kMaxTwips), m_eTabKind});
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
    default:
        return false;
    }
    return true;
}

bool RtfInterpreter::BreakOrTableWord(RtfWord word, const RtfToken& token) {
    RtfGroupState& state = State();
    RtfCharFormat& cf = state.m_cf;
    RtfParaFormat& pf = state.m_pf;
    const int v = token.m_nParam;
    switch (word) {
    case RtfWord::par:
    case RtfWord::sect:
        // Waiting text goes out first, and BeginParagraph() then covers the empty paragraph, so
        // the sink sees a begin before the end.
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
        // BeginParagraph() would announce the group's own format, which may lack the table flag.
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
        // Nested tables are flattened: an inner cell becomes a tab and an inner row a line break
        // inside the outer cell.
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
        m_row.m_nLeft = ClampParam(v, -kMaxTwips, kMaxTwips);
        break;
    case RtfWord::trgaph:
        m_row.m_nGap = ClampParam(v, 0, kMaxTwips);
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
        // One flag stands for the whole frame, so a border on any side counts.
        m_cellPending.m_bBorder = true;
        break;
    case RtfWord::clcbpat:
        // The colour itself is stored, not its index, so a colour table read later does not alter
        // this cell.
        m_cellPending.m_crBack = ColorAt(v);
        break;
    case RtfWord::cellx:
        // \cellx closes a cell's definition: the properties before it belong to this cell, and the
        // reset below gives the next one a fresh start even when the 256-cell bound drops this
        // one.
        if (m_row.m_vecCells.size() < 256) {
            m_cellPending.m_nRight = ClampParam(v, -kMaxTwips, kMaxTwips);
            m_row.m_vecCells.push_back(m_cellPending);
        }
        m_cellPending = RtfCellFormat{};
        break;
    default:
        return false;
    }
    return true;
}
