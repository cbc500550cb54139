/*
 * Holds the fixed table of document types and cuts their descriptions, fields separated by
 * newlines, into single strings. Rows are found by position, and the field functions go through
 * that same lookup, so a type out of range ends as an empty string.
 */
#include "DocTypes.h"

#include <string_view>

namespace {

// Shared by rows 1 and 2; row 1 is flagged as the duplicate, so a dialog shows this text once.
constexpr const char* kWord6 =
    "Word for Windows 6.0\nWord for Windows 6.0 (*.doc)\n*.doc\nWord Document";

// The rows must stand in the order of the type constants, since a lookup uses the type as the
// index and does not compare m_nType.
constexpr DocTypeEntry kDocTypes[kDocTypeCount] = {
    {kDocTypeWinWord2, 134, "Word for Windows 2.0\nWord for Windows 2.0 (*.doc)\n*.doc", false,
     false, false, nullptr},
    {kDocTypeWinWord6, 133, kWord6, true, false, true, "MSWD6_32.WPC"},
    {kDocTypeWord6, 133, kWord6, true, true, false, "MSWD6_32.WPC"},
    {kDocTypeWrite, 131, "Windows Write\nWindows Write (*.wri)\n*.wri\nWrite Document", true, false,
     false, "WRITE32.WPC"},
    {kDocTypeRichText, 130,
     "Rich Text Format (RTF)\nRich Text Format (*.rtf)\n*.rtf\nRich Text Document", true, true,
     false, nullptr},
    {kDocTypeText, 129, "Text Document\nText Documents (*.txt)\n*.txt\nText Document", true, true,
     false, nullptr},
    {kDocTypeDosText, 137,
     "Text Document - MS-DOS Format\nText Documents - MS-DOS Format (*.txt)\n*.txt\nMS-DOS Text "
     "Document",
     true, true, false, nullptr},
    {kDocTypeAll, 132, "All\nAll Documents (*.*)\n*.*", true, false, false, nullptr},
    {kDocTypeExecutable, 135, "Executable\nExecutable (*.exe)\n*.exe", false, false, false,
     nullptr},
    {kDocTypeEmbedded, 0, nullptr, false, false, false, nullptr},
};

} // namespace

const DocTypeEntry* FindDocTypeEntry(int type) {
    if (type < 0 || type >= kDocTypeCount) {
        return nullptr;
    }
    return &kDocTypes[type];
}

std::string DocTypeField(int type, int field) {
    const DocTypeEntry* entry = FindDocTypeEntry(type);
    if (entry == nullptr || entry->m_pszDescription == nullptr || field < 0) {
        return {};
    }
    std::string_view rest = entry->m_pszDescription;
    // Each pass drops one field and its newline. Type 4 with field 2 drops two and leaves "*.rtf"
    // first; type 0 has only two newlines, so field 3 comes out empty.
    for (int i = 0; i < field; ++i) {
        const size_t nl = rest.find('\n');
        if (nl == std::string_view::npos) {
            return {};
        }
        rest.remove_prefix(nl + 1);
    }
    // For the last field find returns npos, and substr then takes all that is left.
    return std::string(rest.substr(0, rest.find('\n')));
}

std::string DocTypeExtension(int type) {
    const std::string pattern = DocTypeField(type, 2);
    // "*.rtf" becomes ".rtf". The empty case is split off because substr(1) throws on an empty
    // string.
    return pattern.empty() ? std::string() : pattern.substr(1);
}
