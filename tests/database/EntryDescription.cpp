/*
 * Flattens a parsed entry into a list of short strings, in line order, each with a prefix for its
 * kind, so that an entry can be compared as plain text. The strings are copies and stay valid
 * after the entry is gone.
 */
#include "EntryDescription.h"

std::vector<std::string> DescribeEntry(const MineralEntry& entry) {
    std::vector<std::string> out;
    for (const EntryLine& line : entry.m_lstLines) {
        switch (line.m_nKind) {
        case EntryLineKind::Heading:
            out.push_back((line.m_bInline ? "Hi:" : "H:") + std::string(line.m_strText));
            break;
        case EntryLineKind::Data:
            out.push_back("D:" + std::string(line.m_strText));
            break;
        case EntryLineKind::Formula:
            out.push_back("F:" + std::string(line.m_strText));
            break;
        case EntryLineKind::FreeText:
            out.push_back("T:" + std::string(line.m_strText));
            break;
        case EntryLineKind::Localities:
            // A locality block spreads over several strings: the bare "L:", then each name after a
            // slash, followed by its own comments indented by two spaces.
            out.push_back("L:");
            for (const EntryLocality& locality : line.m_lstLocalities) {
                out.push_back("/" + std::string(locality.m_strName));
                for (const std::string_view comment : locality.m_lstComments) {
                    out.push_back("  " + std::string(comment));
                }
            }
            break;
        }
    }
    return out;
}
