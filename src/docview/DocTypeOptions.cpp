/*
 * Keeps one block of window options for each group of document types and finds it by type number
 * or by section name. Both lookups return the same member objects, so what is loaded through
 * FindSection is what GetDocTypeOptions hands out.
 */
#include "DocTypeOptions.h"

#include "formats/DocTypes.h"

namespace {

void InitBlock(DocTypeOptions& block, int defaultWrap) {
    block.m_nDefaultWrap = defaultWrap;
    block.m_nWrap = defaultWrap;
}

} // namespace

DocTypeOptionsSet::DocTypeOptionsSet() {
    InitBlock(m_text, kWrapNone);
    InitBlock(m_rtf, kWrapToWindow);
    InitBlock(m_word6, kWrapToRuler);
    InitBlock(m_write, kWrapToRuler);
    InitBlock(m_inPlace, kWrapToRuler);
    InitBlock(m_default, kWrapNone);
}

DocTypeOptions& DocTypeOptionsSet::GetDocTypeOptions(int type) {
    switch (type) {
    case kDocTypeText:
    case kDocTypeDosText:
        return m_text;
    case kDocTypeRichText:
        return m_rtf;
    case kDocTypeWinWord6:
    case kDocTypeWord6:
        return m_word6;
    case kDocTypeWrite:
        return m_write;
    case kDocTypeEmbedded:
        return m_inPlace;
    default:
        // Unlisted types share this one block, so a wrap mode set for one of them shows in the
        // others.
        return m_default;
    }
}

const std::vector<std::string>& DocTypeOptionsSet::KeptSections() {
    static const std::vector<std::string> s_sections = {"Text", "RTF", "Word6", "Write", "IP"};
    return s_sections;
}

DocTypeOptions* DocTypeOptionsSet::FindSection(const std::string& section) {
    if (section == "Text") {
        return &m_text;
    }
    if (section == "RTF") {
        return &m_rtf;
    }
    if (section == "Word6") {
        return &m_word6;
    }
    if (section == "Write") {
        return &m_write;
    }
    if (section == "IP") {
        return &m_inPlace;
    }
    // Names are matched with case; the default block has no name and cannot be reached here.
    return nullptr;
}
