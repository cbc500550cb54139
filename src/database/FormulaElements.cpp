/*
 * Reads a formula once from left to right and works out which sets of elements can fill it. Open
 * brackets form a stack of levels; each symbol extends the options of the innermost level, and a
 * closing bracket folds that level's alternatives into the one around it. Combine multiplies
 * options by choices under a fixed limit, and KeepSmallest prunes the result. The bottom level
 * ends up holding the options of the whole formula.
 */
#include "database/FormulaElements.h"

#include <algorithm>

#include "database/ChemicalElements.h"

namespace {

bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}

// Each option extended by each choice; past the limit every option takes all choices.
std::vector<ElementSet> Combine(const std::vector<ElementSet>& options,
                                const std::vector<ElementSet>& choices) {
    // A single choice cannot raise the number of options, so it needs no limit check.
    if (choices.size() == 1) {
        std::vector<ElementSet> out = options;
        for (ElementSet& option : out) {
            option |= choices.front();
        }
        return out;
    }
    std::vector<ElementSet> out;
    // With a limit of 64, 3 options times the 17 choices of "REE" give 51 and are kept apart; 4
    // options would give 68, so each of the 4 takes all 17 elements instead.
    if (options.size() * choices.size() > kMaxFormulaOptions) {
        ElementSet all;
        for (const ElementSet& choice : choices) {
            all |= choice;
        }
        out = options;
        for (ElementSet& option : out) {
            option |= all;
        }
        return out;
    }
    for (const ElementSet& option : options) {
        for (const ElementSet& choice : choices) {
            ElementSet combined = option;
            combined |= choice;
            out.push_back(combined);
        }
    }
    return out;
}

// Options that hold another option add nothing: whatever fits them fits the smaller one.
void KeepSmallest(std::vector<ElementSet>& options) {
    // Smaller sets come first, so a set that could cover an option is already in `kept` when that
    // option is reached. The comparison of the words only makes the order of equal counts
    // definite.
    std::sort(options.begin(), options.end(), [](const ElementSet& a, const ElementSet& b) {
        return a.Count() != b.Count()
                   ? a.Count() < b.Count()
                   : (a.High() != b.High() ? a.High() < b.High() : a.Low() < b.Low());
    });
    std::vector<ElementSet> kept;
    for (const ElementSet& option : options) {
        const bool covered = std::any_of(kept.begin(), kept.end(), [&](const ElementSet& small) {
            // Equal sets cover each other, so duplicates go too. An empty option sorts first and
            // covers all others: "(Fe,[])" leaves just the empty choice.
            return small.IsSubsetOf(option);
        });
        if (!covered) {
            kept.push_back(option);
        }
    }
    options = std::move(kept);
}

// One bracket level: the alternatives closed by commas so far and the options of the one
// being read.
struct Level {
    std::vector<ElementSet> m_lstDone;
    // Starts with one empty set, not with no sets: Combine extends existing options, and with none
    // every product would be empty.
    std::vector<ElementSet> m_lstCurrent{ElementSet()};
};

std::vector<ElementSet> Singletons(const ElementSet& set) {
    std::vector<ElementSet> out;
    for (int z = 1; z <= ElementSet::kMaxElement; ++z) {
        if (set.Has(z)) {
            ElementSet one;
            one.Add(z);
            out.push_back(one);
        }
    }
    return out;
}

} // namespace

FormulaElements ParseFormulaElements(std::string_view markup) {
    FormulaElements result;
    std::vector<Level> levels(1);
    char span = '\0'; // the markup character of the span being skipped
    const auto addChoices = [&](const std::vector<ElementSet>& choices) {
        Level& level = levels.back();
        level.m_lstCurrent = Combine(level.m_lstCurrent, choices);
        // Recorded here, before any pruning, so an element stays named even when its option is
        // dropped later.
        for (const ElementSet& choice : choices) {
            result.m_named |= choice;
        }
    };
    // Needs at least two levels, as the result goes into the one below. For "(Fe,Mg)" the choices
    // are {Fe} and {Mg}; an outer level holding {Si} becomes {Si,Fe} and {Si,Mg}.
    const auto closeLevel = [&]() {
        Level level = std::move(levels.back());
        levels.pop_back();
        std::vector<ElementSet> choices = std::move(level.m_lstDone);
        choices.insert(choices.end(), level.m_lstCurrent.begin(), level.m_lstCurrent.end());
        KeepSmallest(choices);
        levels.back().m_lstCurrent = Combine(levels.back().m_lstCurrent, choices);
    };
    for (size_t i = 0; i < markup.size(); ++i) {
        const char c = markup[i];
        // Tested before all else, so a blank, bracket or capital inside a span has no effect. Only
        // the character that opened the span closes it; an unclosed span swallows the rest.
        if (span != '\0') {
            span = c == span ? '\0' : span;
            continue;
        }
        if (c == '_' || c == '^' || c == '*') {
            span = c;
            continue;
        }
        if (c == ' ' || c == ';') {
            break;
        }
        if (c == '(' || c == '[' || c == '{') {
            // The kinds of bracket are not matched against each other: whichever closes ends the
            // innermost level. A closing bracket or comma at the bottom level is ignored.
            levels.emplace_back();
        } else if ((c == ')' || c == ']' || c == '}') && levels.size() > 1) {
            closeLevel();
        } else if (c == ',' && levels.size() > 1) {
            Level& level = levels.back();
            level.m_lstDone.insert(level.m_lstDone.end(), level.m_lstCurrent.begin(),
                                   level.m_lstCurrent.end());
            level.m_lstCurrent = {ElementSet()};
        } else if (IsUpper(c)) {
            // Group names go before symbols, since "REE" would otherwise end up as the unknown
            // tokens "R" and "E".
            if (markup.substr(i, 3) == "REE") {
                addChoices(Singletons(RareEarthElements()));
                i += 2;
                continue;
            }
            if (markup.substr(i, 2) == "Ln" &&
                (i + 2 == markup.size() || !IsLower(markup[i + 2]))) {
                addChoices(Singletons(Lanthanides()));
                ++i;
                continue;
            }
            // The longer symbol wins: "Co" is cobalt, while "CO" is C and then O. When the pair is
            // no element the capital is tried alone, so "Ox" gives O and the "x" is passed over.
            const bool two = i + 1 < markup.size() && IsLower(markup[i + 1]);
            int z = two ? FindElementSymbol(markup.substr(i, 2)) : 0;
            if (z != 0) {
                ++i;
            } else {
                z = FindElementSymbol(markup.substr(i, 1));
            }
            if (z != 0) {
                ElementSet one;
                one.Add(z);
                addChoices({one});
                continue;
            }
            size_t end = i + 1;
            while (end < markup.size() && IsLower(markup[end])) {
                ++end;
            }
            const std::string token(markup.substr(i, end - i));
            if (std::find(result.m_lstUnknown.begin(), result.m_lstUnknown.end(), token) ==
                result.m_lstUnknown.end()) {
                result.m_lstUnknown.push_back(token);
            }
            // The loop's own increment then steps to the first character after the token.
            i = end - 1;
        }
        // Digits, lower-case variables ("n", "x"), signs, "·" and other bytes carry no element.
    }
    // Brackets still open at the end, or at the blank that ended the formula, are closed as if
    // written, so their elements reach the bottom level.
    while (levels.size() > 1) {
        closeLevel();
    }
    result.m_lstOptions = std::move(levels.front().m_lstCurrent);
    KeepSmallest(result.m_lstOptions);
    return result;
}
