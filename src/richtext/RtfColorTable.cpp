/*
 * Builds the colour list from \colortbl, where words set the parts of an entry and a semicolon
 * ends it, and looks colours up by index for the character words.
 */
#include "richtext/RtfInterpreter.h"

void RtfInterpreter::ColorTableWord(RtfWord word, const RtfToken& token) {
    const int v = ClampParam(token.m_nParam, 0, 255);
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
}

void RtfInterpreter::ColorTableText(std::string_view text) {
    for (char c : text) {
        if (c == ';') {
            FinishColor();
        }
    }
}

void RtfInterpreter::FinishColor() {
    // An entry with no parts still takes an index: in ";\red255;" entry 0 is the default colour
    // and entry 1 is 255, 0, 0.
    m_vecColors.push_back(m_bColorSet ? m_crEntry : RtfColor{});
    m_crEntry = RtfColor::Rgb(0, 0, 0);
    m_bColorSet = false;
}

RtfColor RtfInterpreter::ColorAt(int index) const {
    if (index < 0 || index >= static_cast<int>(m_vecColors.size())) {
        return RtfColor{};
    }
    return m_vecColors[static_cast<std::size_t>(index)];
}
