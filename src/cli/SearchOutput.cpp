/*
 * Writes a search listing as plain text, tab-separated values or JSON. Each listing item holds an
 * index into the table's records and perhaps a pointer to its hit; the small helpers turn the
 * record's properties into UTF-8 text shared by the TSV and JSON branches. Text and TSV return
 * early, so the end of the writer is the JSON branch. Nothing is sorted or filtered here.
 */
#include "cli/SearchOutput.h"

#include <string>

#include "database/PropertyQuery.h"
#include "database/PropertyTable.h"
#include "platform/AnsiCodec.h"

namespace {

// Puts the text in quotes and escapes the quote, the backslash and control characters below 0x20.
// Other bytes pass unchanged, so UTF-8 sequences stay whole.
std::string JsonString(std::string_view utf8) {
    std::string out = "\"";
    for (const char c : utf8) {
        // Where char is signed, bytes from 0x80 up are negative and would pass as control
        // characters in the comparison below without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            static constexpr char s_hex[] = "0123456789abcdef";
            out += "\\u00";
            out += s_hex[byte >> 4];
            out += s_hex[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The record's terms of one kind, UTF-8, in the order the source gave them.
std::vector<std::string> TermsOf(const PropertyTable& table, const MineralProperties& record,
                                 TermKind kind) {
    std::vector<std::string> terms;
    for (const uint16_t id : record.m_lstTerms) {
        // A record stores term ids, which are indexes into the table's shared term list; the kind
        // is known only there.
        if (table.Terms()[id].m_nKind == kind) {
            terms.push_back(AnsiToUtf8(table.Terms()[id].m_strText));
        }
    }
    return terms;
}

std::string JsonList(const std::vector<std::string>& parts) {
    std::vector<std::string> quoted;
    for (const std::string& part : parts) {
        quoted.push_back(JsonString(part));
    }
    return "[" + JoinWith(quoted, ", ") + "]";
}

std::string GravityText(const MineralProperties& record) {
    std::string text = FormatPropertyRange(record.m_gravity);
    return record.m_bGravityCalculated ? text + " (calc.)" : text;
}

// An unknown system gives an empty string, which becomes an empty TSV cell and an empty JSON
// string rather than a word.
std::string SystemText(const MineralProperties& record) {
    return record.m_nSystem == CrystalSystem::Unknown
               ? std::string()
               : std::string(CrystalSystemName(record.m_nSystem));
}

} // namespace

void WriteSearchResults(std::ostream& out, SearchFormat format, const PropertyTable& table,
                        const PropertySearchResult& result,
                        const std::vector<SearchListing>& listing, bool similar) {
    if (format == SearchFormat::Text) {
        for (const SearchListing& item : listing) {
            const std::string name = AnsiToUtf8(table.Records()[item.m_nRecord].m_strName);
            if (similar && item.m_pHit != nullptr) {
                const std::string score = std::to_string(item.m_pHit->m_nScore);
                // Right-aligns the score in three places: "87" gets one space, "100" none. The min
                // keeps the unsigned subtraction from wrapping if a score is ever longer.
                out << std::string(3 - std::min<size_t>(3, score.size()), ' ') << score << "  ";
            }
            out << name << '\n';
        }
        return;
    }
    if (format == SearchFormat::Tsv) {
        // The column order is repeated by hand in the rows below, so header and rows must be
        // changed together.
        out << "name\t" << (similar ? "score\t" : "")
            << "crystal system\thardness\tspecific gravity\telements\tcolour\tstreak\tlustre\t"
               "diaphaneity\n";
        for (const SearchListing& item : listing) {
            const MineralProperties& record = table.Records()[item.m_nRecord];
            out << AnsiToUtf8(record.m_strName) << '\t';
            if (similar) {
                // A record without a hit still gets an empty score cell; without it the later
                // columns would shift left.
                out << (item.m_pHit != nullptr ? std::to_string(item.m_pHit->m_nScore) : "")
                    << '\t';
            }
            out << SystemText(record) << '\t' << FormatPropertyRange(record.m_hardness) << '\t'
                << GravityText(record) << '\t' << JoinWith(ElementSymbols(record.m_elements), ",");
            // Runs through the kinds by number, so their enum order must match the last four
            // header columns.
            for (int k = 0; k < kTermKindCount; ++k) {
                out << '\t' << JoinWith(TermsOf(table, record, static_cast<TermKind>(k)), ", ");
            }
            out << '\n';
        }
        return;
    }
    out << "{\"summary\": " << JsonString(DescribeSearchResult(result))
        << ", \"matches\": " << result.m_lstHits.size() << ", \"unknown\": {";
    // Properties with a count of zero are skipped, so the first one written need not have index 0
    // and the comma needs its own flag.
    bool first = true;
    for (int p = 0; p < kSearchPropertyCount; ++p) {
        const int count = result.m_aUnknownCounts[static_cast<size_t>(p)];
        if (count > 0) {
            out << (first ? "" : ", ")
                << JsonString(SearchPropertyName(static_cast<SearchProperty>(p))) << ": " << count;
            first = false;
        }
    }
    out << "}, \"results\": [";
    for (size_t i = 0; i < listing.size(); ++i) {
        const SearchListing& item = listing[i];
        const MineralProperties& record = table.Records()[item.m_nRecord];
        out << (i == 0 ? "\n  " : ",\n  ")
            << "{\"name\": " << JsonString(AnsiToUtf8(record.m_strName));
        // A result has either "exact", with a score in a similar search, or "unknown", never both.
        if (item.m_pHit != nullptr) {
            out << ", \"exact\": " << (item.m_pHit->m_bExact ? "true" : "false");
            if (similar) {
                out << ", \"score\": " << item.m_pHit->m_nScore;
            }
        } else {
            out << ", \"unknown\": true";
        }
        out << ", \"crystal_system\": " << JsonString(SystemText(record))
            << ", \"hardness\": " << JsonString(FormatPropertyRange(record.m_hardness))
            << ", \"specific_gravity\": " << JsonString(GravityText(record))
            << ", \"elements\": " << JsonList(ElementSymbols(record.m_elements));
        for (int k = 0; k < kTermKindCount; ++k) {
            std::string key(TermKindKey(static_cast<TermKind>(k)));
            // Lowers the first letter by its distance from 'A': 'C' is 2 further on and becomes
            // 'c'. This relies on a key that is not empty and starts with an ASCII capital.
            key[0] = static_cast<char>(key[0] - 'A' + 'a');
            out << ", " << JsonString(key) << ": "
                << JsonList(TermsOf(table, record, static_cast<TermKind>(k)));
        }
        out << "}";
    }
    // With no results the array closes on the same line; otherwise the bracket goes on a line of
    // its own.
    out << (listing.empty() ? "]}\n" : "\n]}\n");
}
