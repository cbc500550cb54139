/*
 * Searches the minerals by their properties and lists the records found. SearchArguments turns the
 * command line into a PropertyQuery and the output choices; its getters are read only after Parse
 * has succeeded. The table is then loaded and searched, and either the hits or the unknown records
 * become the listing that WriteSearchResults prints. Argument errors return before the table is
 * loaded.
 */
#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "cli/CliSupport.h"
#include "cli/SearchOutput.h"
#include "database/PropertySearch.h"
#include "database/PropertyTable.h"

namespace {

struct ElementOption {
    const char* m_pszName;
    ElementRule m_nRule;
};

// This table and the one for terms are used twice in ParseOne, to recognise an option and to carry
// it out, so a new row is enough to add an option of the same sort.
constexpr ElementOption s_aElementOptions[] = {
    {"--elements", ElementRule::AllOf},
    {"--any", ElementRule::AnyOf},
    {"--without", ElementRule::NoneOf},
    {"--only", ElementRule::OnlyThese},
};

struct TermOption {
    const char* m_pszName;
    TermKind m_nKind;
};

// Both spellings of a word lead to the same kind, so they build the same condition.
constexpr TermOption s_aTermOptions[] = {
    {"--colour", TermKind::Colour}, {"--color", TermKind::Colour},
    {"--streak", TermKind::Streak}, {"--lustre", TermKind::Lustre},
    {"--luster", TermKind::Lustre}, {"--diaphaneity", TermKind::Diaphaneity},
};

// Splits at commas, trims blanks and drops empty parts: "red, ,blue," gives "red" and "blue". A
// text of only commas and blanks gives an empty list, which the callers have to handle.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> parts;
    size_t i = 0;
    // The position may equal the size after a trailing comma; substr allows that and gives an
    // empty part, and the missing next comma then ends the loop.
    while (i <= text.size()) {
        const size_t end = text.find(',', i);
        const std::string part(
            TrimBlanks(std::string_view(text).substr(i, end == std::string::npos ? end : end - i)));
        if (!part.empty()) {
            parts.push_back(part);
        }
        if (end == std::string::npos) {
            break;
        }
        i = end + 1;
    }
    return parts;
}

// Keeps references to the arguments and the streams, so both must outlive the object. Parse is
// meant to run once, because the query only accumulates.
class SearchArguments final {
public:
    SearchArguments(const std::vector<std::string>& args, CliIo& io)
        : m_args(args), m_io(io), m_self(*FindCliCommand("search")) {}

    // The exit status of a usage error, or kCliExitOk when the query is ready.
    int Parse() {
        for (m_nPos = 0; m_nPos < m_args.size(); ++m_nPos) {
            const std::string& arg = m_args[m_nPos];
            // Without an equals sign find gives npos and the name is the whole argument;
            // "--sg=2.6" gives "--sg".
            const std::string name = arg.substr(0, arg.find('='));
            if (const int status = ParseOne(arg, name); status != kCliExitOk) {
                return status;
            }
        }
        // Checked after the loop so that --allow-ho may stand before or after --only.
        if (m_bAllowHydrogenOxygen && !m_bOnly) {
            return Usage("--allow-ho goes with --only");
        }
        // The flag is handed on here for the same reason: an --only condition may have been stored
        // before --allow-ho was seen. Conditions with another rule get false.
        for (ElementCondition& condition : m_query.m_lstElements) {
            condition.m_bAllowHydrogenOxygen =
                condition.m_nRule == ElementRule::OnlyThese && m_bAllowHydrogenOxygen;
        }
        // --unknown and --format are kept outside the query, so they do not count as conditions.
        if (m_query.IsEmpty()) {
            return Usage("give at least one condition");
        }
        return kCliExitOk;
    }

    const PropertyQuery& Query() const { return m_query; }
    SearchFormat Format() const { return m_nFormat; }
    bool ListUnknown() const { return m_bListUnknown; }

private:
    int Usage(const std::string& message) {
        return CliUsageError(m_io, "search: " + message + " (usage: " + CliUsageLine(m_self) + ")");
    }

    // Gets the value from "name=value" or from the next argument, and returns false only when
    // there is no next argument. "--sg=" counts as having an empty value, which the option's own
    // parsing must judge. A separate value is taken as it is, even if it starts with a dash.
    bool Value(const std::string& arg, const std::string& name, std::string& value) {
        // The name ends at the first equals sign, so a longer argument has that sign right after
        // the name, and the value starts one character further on.
        if (arg.size() > name.size()) {
            value = arg.substr(name.size() + 1);
            return true;
        }
        if (m_nPos + 1 == m_args.size()) {
            return false;
        }
        value = m_args[++m_nPos];
        return true;
    }

    int ParseOne(const std::string& arg, const std::string& name) {
        // The flags are compared with the whole argument, not with the name, so "--similar=yes" is
        // not taken as the flag and ends as an unknown option.
        if (arg == "--similar") {
            m_query.m_bSimilar = true;
            return kCliExitOk;
        }
        if (arg == "--unknown") {
            m_bListUnknown = true;
            return kCliExitOk;
        }
        if (arg == "--allow-ho") {
            m_bAllowHydrogenOxygen = true;
            return kCliExitOk;
        }
        // Decided before a value is fetched; otherwise a mistyped last option would be reported as
        // lacking a value instead of being unknown.
        const bool known =
            name == "--system" || name == "--hardness" || name == "--sg" || name == "--format" ||
            std::any_of(std::begin(s_aElementOptions), std::end(s_aElementOptions),
                        [&name](const ElementOption& o) { return name == o.m_pszName; }) ||
            std::any_of(std::begin(s_aTermOptions), std::end(s_aTermOptions),
                        [&name](const TermOption& o) { return name == o.m_pszName; });
        if (!known) {
            return Usage((arg.starts_with("-") ? "unknown option " : "unexpected argument ") + arg);
        }
        std::string value;
        if (!Value(arg, name, value)) {
            return Usage(name + " needs a value");
        }
        for (const ElementOption& option : s_aElementOptions) {
            if (name == option.m_pszName) {
                ElementCondition condition;
                condition.m_nRule = option.m_nRule;
                std::string bad;
                // The parser names the offending symbol in bad; if bad stays empty, the list had
                // no symbols to complain about.
                if (!ParseElementList(value, condition.m_elements, bad)) {
                    return Usage(bad.empty() ? name + " needs element symbols"
                                             : "\"" + bad + "\" is not an element symbol");
                }
                m_bOnly = m_bOnly || option.m_nRule == ElementRule::OnlyThese;
                // Each use adds a condition of its own, so "--elements Fe --without S" stores two,
                // and a repeated option does not replace the earlier one.
                m_query.m_lstElements.push_back(condition);
                return kCliExitOk;
            }
        }
        for (const TermOption& option : s_aTermOptions) {
            if (name == option.m_pszName) {
                // The terms of one option share one condition, while repeating the option starts
                // another.
                TermCondition condition{option.m_nKind, {}};
                for (const std::string& term : SplitList(value)) {
                    std::string ansi;
                    if (!CliArgToAnsi(term, ansi)) {
                        return Usage(name + ": \"" + term + "\" has characters Windows-1252 lacks");
                    }
                    condition.m_lstTerms.push_back(ansi);
                }
                if (condition.m_lstTerms.empty()) {
                    return Usage(name + " needs a term");
                }
                m_query.m_lstTerms.push_back(condition);
                return kCliExitOk;
            }
        }
        if (name == "--system") {
            // Systems from repeated options gather in one list, unlike terms, which stay grouped
            // by option.
            for (const std::string& word : SplitList(value)) {
                CrystalSystem system = CrystalSystem::Unknown;
                if (!ParseCrystalSystem(word, system)) {
                    return Usage("\"" + word + "\" is not a crystal system");
                }
                m_query.m_lstSystems.push_back(system);
            }
            return m_query.m_lstSystems.empty() ? Usage("--system needs a crystal system")
                                                : kCliExitOk;
        }
        if (name == "--hardness" || name == "--sg") {
            PropertyRange range;
            bool calculated = false;
            // A value that parses but is marked as calculated is refused too; the query takes
            // plain figures only.
            if (!ParsePropertyRange(value, range, calculated) || calculated) {
                return Usage(name + " takes a figure or a range such as 3-3.5, not \"" + value +
                             "\"");
            }
            (name == "--sg" ? m_query.m_gravity : m_query.m_hardness) = range;
            // The range was assigned, not added, so the last --hardness or --sg given is the one
            // that counts.
            return kCliExitOk;
        }
        // Only --format can reach this point: unknown names were refused above and the other known
        // ones have returned.
        if (value == "text" || value == "tsv" || value == "json") {
            m_nFormat = value == "text"  ? SearchFormat::Text
                        : value == "tsv" ? SearchFormat::Tsv
                                         : SearchFormat::Json;
            return kCliExitOk;
        }
        return Usage("--format is text, tsv or json");
    }

    const std::vector<std::string>& m_args;
    CliIo& m_io;
    const CliCommand& m_self;
    // Index of the argument being parsed. Value moves it forward when it takes a separate value,
    // and the loop in Parse then steps past that value.
    size_t m_nPos = 0;
    PropertyQuery m_query;
    SearchFormat m_nFormat = SearchFormat::Text;
    bool m_bListUnknown = false;
    bool m_bAllowHydrogenOxygen = false;
    // Set once any --only is seen, so that Parse can refuse --allow-ho without it.
    bool m_bOnly = false;
};

} // namespace

int RunSearchCommand(const std::vector<std::string>& args, CliIo& io) {
    SearchArguments parsed(args, io);
    if (const int status = parsed.Parse(); status != kCliExitOk) {
        return status;
    }
    PropertyTable table;
    std::string error;
    // The database is looked for in the current directory.
    if (!table.Load(".", error)) {
        return CliFailure(io, error);
    }
    const PropertySearchResult result = SearchProperties(table, parsed.Query());
    std::vector<SearchListing> listing;
    // With --unknown the unknown records are listed in place of the hits, not in addition to them;
    // a null hit marks them for the writer.
    if (parsed.ListUnknown()) {
        for (const size_t i : result.m_lstUnknown) {
            listing.push_back(SearchListing{i, nullptr});
        }
    } else {
        for (const SearchHit& hit : result.m_lstHits) {
            // The pointer refers to the element inside result, so result must stay alive and
            // unchanged until the listing has been written.
            listing.push_back(SearchListing{hit.m_nRecord, &hit});
        }
    }
    WriteSearchResults(io.m_out, parsed.Format(), table, result, listing,
                       parsed.Query().m_bSimilar);
    // The JSON output already carries this summary; for the other formats it goes to the error
    // stream, which keeps the listing free of it.
    if (parsed.Format() != SearchFormat::Json) {
        io.m_err << "orvane: search: " << DescribeSearchResult(result) << '\n';
    }
    // The status follows what was listed: a search with unknown records but no hits fails unless
    // --unknown was given.
    return listing.empty() ? kCliExitFailure : kCliExitOk;
}
