/*
 * Decides where the content of a group goes: text, font table, colour table, picture, field
 * instruction or nowhere. OnWord calls DestinationWord before any other handler, and the choice is
 * stored in the group's state, so it ends with the group. Pictures, footnotes and fields also
 * record their stack depth, by which EndGroup knows when to finish them. A field's instruction is
 * gathered by FieldText and turned into a link when \fldrslt arrives.
 */
#include "richtext/RtfInterpreter.h"

namespace {

// Gives the link target of a HYPERLINK instruction, or an empty string for other fields. Words are
// split at spaces unless quoted; a missing closing quote takes the rest. The word after \l is the
// anchor: "a.htm" \l "top" gives a.htm#top, and \l "top" alone gives #top.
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

} // namespace

bool RtfInterpreter::DestinationWord(RtfWord word) {
    RtfGroupState& state = State();
    switch (word) {
    case RtfWord::fonttbl:
        state.m_eDest = RtfDest::FontTable;
        m_nFontTableDepth = m_stack.size();
        m_bFontEntryOpen = false;
        m_fontEntry = RtfFontEntry{};
        m_nFontEntry = -1;
        return true;
    case RtfWord::colortbl:
        state.m_eDest = RtfDest::ColorTable;
        m_vecColors.clear();
        m_crEntry = RtfColor::Rgb(0, 0, 0);
        m_bColorSet = false;
        return true;
    case RtfWord::pict:
        // A picture inside a picture, or outside normal text, is skipped, since m_pict holds one
        // at a time.
        if (state.m_eDest != RtfDest::Normal || m_nPictDepth != 0) {
            state.m_eDest = RtfDest::Skip;
            return true;
        }
        state.m_eDest = RtfDest::Picture;
        m_pict = RtfPicture{};
        m_nPictDepth = m_stack.size();
        m_nPictNibble = -1;
        m_bPictTooBig = false;
        return true;
    case RtfWord::field:
        m_vecFields.push_back(RtfFieldState{m_stack.size(), {}});
        return true;
    case RtfWord::fldinst:
        if (m_vecFields.empty() || state.m_eDest != RtfDest::Normal) {
            state.m_eDest = RtfDest::Skip;
        } else {
            state.m_eDest = RtfDest::FieldInst;
            m_vecFields.back().m_strInstruction.clear();
        }
        return true;
    case RtfWord::fldrslt:
        if (state.m_eDest != RtfDest::Normal) {
            state.m_eDest = RtfDest::Skip;
        } else if (!m_vecFields.empty()) {
            std::string link = LinkOfInstruction(m_vecFields.back().m_strInstruction);
            if (!link.empty()) {
                // Set on this group's format, so nested groups inherit the link and it ends with
                // the result group. The instruction has to come before the result.
                state.m_cf.m_strLink = std::move(link);
                MarkFormatChanged();
            }
        }
        return true;
    case RtfWord::upr:
        state.m_eDest = RtfDest::UprSkip;
        return true;
    case RtfWord::footnote:
        if (state.m_eDest != RtfDest::Normal || m_nFootnoteDepth != 0) {
            state.m_eDest = RtfDest::Skip;
            return true;
        }
        // Pending text must reach the main sink before m_pSink changes. The main paragraph's open
        // flag is set aside so the note starts a paragraph of its own; EndGroup restores both.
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
        // Content is read as part of the surrounding destination. Returning true also keeps a
        // preceding \* from skipping the group.
        return true;
    case RtfWord::SkippedDestination:
        state.m_eDest = RtfDest::Skip;
        return true;
    default:
        return false;
    }
}

void RtfInterpreter::FieldText(std::string_view text) {
    if (!m_vecFields.empty()) {
        std::string& instr = m_vecFields.back().m_strInstruction;
        // Taking the smaller size first keeps the subtraction from wrapping below zero; text
        // beyond the limit is dropped.
        const std::size_t room = m_limits.m_nMaxFieldInstruction -
                                 std::min(instr.size(), m_limits.m_nMaxFieldInstruction);
        instr.append(text.substr(0, room));
    }
}
