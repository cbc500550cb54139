/*
 * Reads element lists typed by a user and writes the conditions of a query as lines of text. The
 * Describe functions each build a label and a list of values, joined by JoinWith; element sets
 * pass through ElementSymbols first. ParseElementList goes the other way and accepts what
 * FormatElementSet writes for a set that is not empty.
 */
#include "database/PropertyQuery.h"

#include "database/ChemicalElements.h"

std::string JoinWith(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (const std::string& part : parts) {
        // No separator is added while the output is still empty.
        out += out.empty() ? "" : separator;
        out += part;
    }
    return out;
}

std::vector<std::string> ElementSymbols(const ElementSet& set) {
    std::vector<std::string> symbols;
    for (int z = 1; z <= ElementSet::kMaxElement; ++z) {
        if (set.Has(z)) {
            symbols.emplace_back(ElementSymbol(z));
        }
    }
    return symbols;
}

std::string FormatElementSet(const ElementSet& set) {
    return JoinWith(ElementSymbols(set), ", ");
}

bool ParseElementList(std::string_view text, ElementSet& set, std::string& bad) {
    ElementSet parsed;
    bool any = false;
    size_t i = 0;
    while (i < text.size()) {
        const size_t end = text.find_first_of(", ;", i);
        std::string symbol(text.substr(i, end == std::string_view::npos ? end : end - i));
        i = end == std::string_view::npos ? text.size() : end + 1;
        // Two separators in a row, as in "Cu, S", leave an empty piece between them.
        if (symbol.empty()) {
            continue;
        }
        // "cu" and "CU" are meant as Cu.
        for (size_t k = 0; k < symbol.size(); ++k) {
            const char c = symbol[k];
            if (k == 0 && c >= 'a' && c <= 'z') {
                symbol[k] = static_cast<char>(c - 'a' + 'A');
            } else if (k > 0 && c >= 'A' && c <= 'Z') {
                symbol[k] = static_cast<char>(c - 'A' + 'a');
            }
        }
        const int z = FindElementSymbol(symbol);
        if (z == 0) {
            // Holds the symbol after its case was changed: "xx" is reported as "Xx". `set` keeps
            // its old value on failure.
            bad = symbol;
            return false;
        }
        parsed.Add(z);
        any = true;
    }
    if (!any) {
        // An empty `bad` tells the caller that the text named no element at all, as opposed to an
        // unknown one.
        bad.clear();
        return false;
    }
    set = parsed;
    return true;
}

std::string DescribeCondition(const ElementCondition& condition) {
    // Indexed by ElementRule, so the order must follow that enum.
    static constexpr std::string_view s_aRules[] = {"all of ", "any of ", "none of ", "only "};
    std::string out = "Elements: ";
    out += s_aRules[static_cast<size_t>(condition.m_nRule)];
    out += FormatElementSet(condition.m_elements);
    // The flag has an effect with OnlyThese alone, so it is shown there alone: "Elements: only Cu,
    // S (and H, O)".
    if (condition.m_nRule == ElementRule::OnlyThese && condition.m_bAllowHydrogenOxygen) {
        out += " (and H, O)";
    }
    return out;
}

std::string DescribeSystems(const std::vector<CrystalSystem>& systems) {
    std::vector<std::string> names;
    for (const CrystalSystem system : systems) {
        names.emplace_back(CrystalSystemName(system));
    }
    return "Crystal system: " + JoinWith(names, ", ");
}

std::string DescribeRange(std::string_view what, const PropertyRange& range) {
    return std::string(what) + ": " + FormatPropertyRange(range);
}

std::string DescribeTerms(const TermCondition& condition) {
    // Joined with "or" because one matching term is enough: "Streak: white or grey".
    return std::string(TermKindKey(condition.m_nKind)) + ": " +
           JoinWith(condition.m_lstTerms, " or ");
}
