/*
 * Runs a property query over the whole table, either as a filter or as a ranking. Search first
 * compiles the query into bit masks and term levels, then Run passes over the records by index. In
 * a plain search, RunPlain picks candidates and Test sorts them into hits, species with missing
 * data, and failures, which are dropped. In a similar search, Score gives each record a share from
 * 0 to 1 instead. Records, summaries and element sets are read with the same index, so they must
 * stay parallel.
 */
#include "database/PropertySearch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "database/PropertyTable.h"
#include "platform/AnsiCase.h"

namespace {

constexpr int kHydrogen = 1;
constexpr int kOxygen = 8;
// How far a figure may miss before it stops counting as near, in the table's units.
constexpr int kHardnessScale = 1000; // one Mohs step
// Half a unit of specific gravity; RangeScore reaches 0 at twice this distance.
constexpr int kGravityScale = 500;

// Indexed by SearchProperty, so the order must follow that enum.
constexpr std::array<std::string_view, kSearchPropertyCount> s_aPropertyNames = {
    "formula", "crystal system", "hardness", "specific gravity",
    "colour",  "streak",         "lustre",   "diaphaneity",
};

// How well a value meets a condition.
enum class Fit : uint8_t { Fails, Unknown, Partly, Exactly };

struct TermMatcher {
    TermKind m_nKind;
    std::vector<uint8_t> m_lstLevel; // per term id: 0 no, 1 as a word, 2 the whole term
    // Ids 3 and 67 share bit 3, so a common bit proves nothing, while no common bit proves that no
    // id matches.
    uint64_t m_nBits = 0;            // bit (id % 64) of each id that matches
};

// A word ends at a blank, a hyphen or the edge of the text, so "white" is found in "greyish white"
// but not in "whitest". The search goes on one byte after a failed place, as a later one may still
// stand alone. `word` must not be empty; CompileTerms drops empty terms.
bool HasWord(std::string_view text, std::string_view word) {
    for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        const bool startOk = at == 0 || text[at - 1] == ' ' || text[at - 1] == '-';
        const size_t end = at + word.size();
        const bool endOk = end == text.size() || text[end] == ' ' || text[end] == '-';
        if (startOk && endOk) {
            return true;
        }
    }
    return false;
}

// Compares each asked term with the table's terms once, so that testing a species needs just a
// lookup by id. The asked terms are put in lower case because the table holds its terms that way.
TermMatcher CompileTerms(const TermCondition& condition, const PropertyTable& table) {
    const std::vector<PropertyTerm>& terms = table.Terms();
    TermMatcher matcher{condition.m_nKind, std::vector<uint8_t>(terms.size(), 0)};
    std::vector<std::string> asked;
    for (const std::string& term : condition.m_lstTerms) {
        if (!term.empty()) {
            asked.push_back(AnsiLower(term));
        }
    }
    for (const uint16_t id : table.TermIdsOfKind(condition.m_nKind)) {
        for (const std::string& term : asked) {
            const uint8_t level = terms[id].m_strText == term          ? 2
                                  : HasWord(terms[id].m_strText, term) ? 1
                                                                       : 0;
            // The best level over the asked terms wins: with "white" and "greyish white" asked,
            // the term "greyish white" gets 2, not 1. Ids of other kinds stay at 0.
            matcher.m_lstLevel[id] = std::max(matcher.m_lstLevel[id], level);
        }
        if (matcher.m_lstLevel[id] != 0) {
            matcher.m_nBits |= uint64_t{1} << (id % 64);
        }
    }
    return matcher;
}

SearchProperty PropertyOfTerms(TermKind kind) {
    // Relies on the four term properties standing together in SearchProperty, in the order of
    // TermKind.
    return static_cast<SearchProperty>(static_cast<int>(SearchProperty::Colour) +
                                       static_cast<int>(kind));
}

class Search final {
public:
    Search(const PropertyTable& table, const PropertyQuery& query)
        : m_table(table), m_query(query) {
        for (const CrystalSystem system : query.m_lstSystems) {
            // One bit per system, so any number of accepted systems is tested with a single shift.
            m_nSystems |= static_cast<uint16_t>(1U << static_cast<unsigned>(system));
        }
        for (const TermCondition& condition : query.m_lstTerms) {
            m_lstTerms.push_back(CompileTerms(condition, table));
        }
        // Taken by value, so adding hydrogen and oxygen leaves the caller's query as it was.
        for (ElementCondition condition : query.m_lstElements) {
            if (condition.m_nRule == ElementRule::OnlyThese && condition.m_bAllowHydrogenOxygen) {
                condition.m_elements.Add(kHydrogen);
                condition.m_elements.Add(kOxygen);
            }
            m_lstElements.push_back(condition);
        }
        // The accepted systems count as one condition however many there are, since a species can
        // meet just one of them. Score divides by this total.
        m_nConditions = static_cast<int>(m_lstElements.size() + m_lstTerms.size()) +
                        (m_nSystems != 0 ? 1 : 0) + (query.m_hardness ? 1 : 0) +
                        (query.m_gravity ? 1 : 0);
    }

    PropertySearchResult Run() {
        PropertySearchResult result;
        result.m_bSimilar = m_query.m_bSimilar;
        result.m_lstHits.reserve(256);
        const size_t count = m_table.Records().size();
        if (m_query.m_bSimilar) {
            for (size_t i = 0; i < count; ++i) {
                const double fit = Score(i);
                // A fit under half a percent rounds to 0 and is dropped; one from 99.5 percent up
                // rounds to 100 and counts as exact.
                const int score = static_cast<int>(std::lround(100 * fit));
                if (score > 0) {
                    result.m_lstHits.push_back(SearchHit{i, score == 100, score, fit});
                }
            }
        } else {
            RunPlain(count, result);
        }
        const auto rank = [this](size_t i) { return m_table.NameRank(i); };
        if (!m_query.m_bSimilar && m_table.InNameOrder()) {
            // Found in name order already: only the exact ones need to come first.
            std::stable_partition(result.m_lstHits.begin(), result.m_lstHits.end(),
                                  [](const SearchHit& hit) { return hit.m_bExact; });
        } else {
            std::sort(result.m_lstHits.begin(), result.m_lstHits.end(),
                      [&rank](const SearchHit& a, const SearchHit& b) {
                          // Compares the unrounded fit, so two species that both show 73 are still
                          // ranked. In a plain search each hit has a fit of 1.0 and the exact flag
                          // decides first.
                          if (a.m_dFit != b.m_dFit) {
                              return a.m_dFit > b.m_dFit;
                          }
                          if (a.m_bExact != b.m_bExact) {
                              return a.m_bExact;
                          }
                          return rank(a.m_nRecord) < rank(b.m_nRecord);
                      });
        }
        const auto byName = [&rank](size_t a, size_t b) { return rank(a) < rank(b); };
        // Test adds records by rising index, so a table in name order needs no sorting here. A
        // similar search leaves this list empty.
        if (!m_table.InNameOrder()) {
            std::sort(result.m_lstUnknown.begin(), result.m_lstUnknown.end(), byName);
        }
        return result;
    }

private:
    // Most searches name elements: a tight pass over the packed element sets leaves only the
    // species that have them (or no formula, to be counted) for the full test.
    void RunPlain(size_t count, PropertySearchResult& result) const {
        // "Only these" cannot use the quick pass, because it depends on the different ways a
        // formula can be filled, which the packed sets do not show.
        const auto first =
            std::find_if(m_lstElements.begin(), m_lstElements.end(), [](const ElementCondition& c) {
                return c.m_nRule != ElementRule::OnlyThese;
            });
        if (first == m_lstElements.end()) {
            for (size_t i = 0; i < count; ++i) {
                Test(i, result);
            }
            return;
        }
        const ElementSet* sets = m_table.ElementSets().data();
        const ElementSet asked = first->m_elements;
        const auto pass = [&](auto fits) {
            for (size_t i = 0; i < count; ++i) {
                // This pass may only drop species that Test would reject as well, so the packed
                // sets must agree with the summaries' elements. Further element conditions are
                // left to Test.
                if (sets[i].IsEmpty() || fits(sets[i])) {
                    Test(i, result);
                }
            }
        };
        switch (first->m_nRule) {
        case ElementRule::AllOf:
            pass([&asked](const ElementSet& set) { return asked.IsSubsetOf(set); });
            break;
        case ElementRule::AnyOf:
            pass([&asked](const ElementSet& set) { return asked.Intersects(set); });
            break;
        // Only NoneOf gets here, as OnlyThese was passed over when `first` was chosen.
        default:
            pass([&asked](const ElementSet& set) { return !asked.Intersects(set); });
            break;
        }
    }

    // `asked` must hold a range; Test checks that before the call. Ranges that merely touch count
    // as meeting. With 3.5 to 5 asked, a species of 3 to 4 fits partly, one of 4 to 4.5 exactly,
    // and one of 3 fails.
    static Fit RangeFit(const PropertyRange& value, const std::optional<PropertyRange>& asked) {
        if (!value.m_bKnown) {
            return Fit::Unknown;
        }
        if (value.m_nMin > asked->m_nMax || value.m_nMax < asked->m_nMin) {
            return Fit::Fails;
        }
        return value.m_nMin >= asked->m_nMin && value.m_nMax <= asked->m_nMax ? Fit::Exactly
                                                                              : Fit::Partly;
    }

    // `record` is read only for "only these": the summary's elements answer the others.
    bool ElementsFit(size_t i, const ElementCondition& condition) const {
        const ElementSet& elements = m_table.Summaries()[i].m_elements;
        switch (condition.m_nRule) {
        case ElementRule::AllOf:
            return condition.m_elements.IsSubsetOf(elements);
        case ElementRule::AnyOf:
            return condition.m_elements.Intersects(elements);
        case ElementRule::NoneOf:
            return !condition.m_elements.Intersects(elements);
        case ElementRule::OnlyThese:
            break;
        }
        const MineralProperties& record = m_table.Records()[i];
        {
            // One way of filling the formula is enough. If the sets are Mg, Si, O and Fe, Si, O,
            // then asking for only Mg, Si, O fits, although the formula as a whole also names Fe.
            for (const ElementSet& set : record.m_lstElementSets) {
                if (set.IsSubsetOf(condition.m_elements)) {
                    return true;
                }
            }
            // Without listed alternatives the full set of elements has to lie inside the asked
            // ones.
            return record.m_lstElementSets.empty() &&
                   record.m_elements.IsSubsetOf(condition.m_elements);
        }
    }

    // Walks the species' terms of all kinds; those of another kind have level 0 in this matcher
    // and cannot raise the result.
    int TermLevel(size_t i, const TermMatcher& matcher) const {
        int best = 0;
        for (const uint16_t id : m_table.Records()[i].m_lstTerms) {
            best = std::max(best, static_cast<int>(matcher.m_lstLevel[id]));
        }
        return best;
    }

    bool KnowsTerms(size_t i, TermKind kind) const {
        return (m_table.Summaries()[i].m_nTermKinds & (1U << static_cast<unsigned>(kind))) != 0;
    }

    // Leaves at the first condition that fails, so a species is listed as unknown only if
    // everything known about it fits. Nothing is written to the result before all conditions have
    // been tried.
    void Test(size_t i, PropertySearchResult& result) const {
        const PropertySummary& record = m_table.Summaries()[i];
        bool exact = true;
        uint32_t unknown = 0;
        // Records the outcome of one condition and returns false when the species is out. Several
        // conditions on the same property share one bit, so that property is counted once per
        // species.
        const auto note = [&](Fit fit, SearchProperty property) {
            if (fit == Fit::Unknown) {
                unknown |= 1U << static_cast<unsigned>(property);
            }
            exact = exact && fit != Fit::Partly;
            return fit != Fit::Fails;
        };
        // The conditions that turn most species away go first: a bit test on the elements,
        // then the summary's figures.
        for (const ElementCondition& condition : m_lstElements) {
            const Fit fit = !record.m_bKnowsElements    ? Fit::Unknown
                            : ElementsFit(i, condition) ? Fit::Exactly
                                                        : Fit::Fails;
            if (!note(fit, SearchProperty::Formula)) {
                return;
            }
        }
        if (m_nSystems != 0) {
            const Fit fit = record.m_nSystem == CrystalSystem::Unknown ? Fit::Unknown
                            : (m_nSystems >> static_cast<unsigned>(record.m_nSystem)) & 1U
                                ? Fit::Exactly
                                : Fit::Fails;
            if (!note(fit, SearchProperty::System)) {
                return;
            }
        }
        if (m_query.m_hardness &&
            !note(RangeFit(record.m_hardness, m_query.m_hardness), SearchProperty::Hardness)) {
            return;
        }
        if (m_query.m_gravity &&
            !note(RangeFit(record.m_gravity, m_query.m_gravity), SearchProperty::Gravity)) {
            return;
        }
        // Terms last: they are the one test that reads the full record.
        for (const TermMatcher& matcher : m_lstTerms) {
            // A species with no term of this kind is unknown, not a failure; one that has such
            // terms, but none that match, fails.
            Fit fit = Fit::Unknown;
            if (KnowsTerms(i, matcher.m_nKind)) {
                // No matching id can be there when none shares a bit: no need to read it.
                const int level =
                    (record.m_nTermBits & matcher.m_nBits) == 0 ? 0 : TermLevel(i, matcher);
                fit = level == 2 ? Fit::Exactly : level == 1 ? Fit::Partly : Fit::Fails;
            }
            if (!note(fit, PropertyOfTerms(matcher.m_nKind))) {
                return;
            }
        }
        if (unknown == 0) {
            result.m_lstHits.push_back(SearchHit{i, exact, 100, 1.0});
            return;
        }
        // The species is listed once but counted under each property it lacks, so the counts can
        // add up to more than the list holds.
        result.m_lstUnknown.push_back(i);
        // Clears the lowest set bit each round; the position of that bit is the property's index
        // in the counts.
        for (; unknown != 0; unknown &= unknown - 1) {
            ++result.m_aUnknownCounts[static_cast<size_t>(std::countr_zero(unknown))];
        }
    }

    // 0.8 to 1 when the ranges meet: more for the share of the value's range inside the
    // asked one and for a middle near the asked middle; below 0.8 falling to 0 at two
    // scale steps outside it.
    static double RangeScore(const PropertyRange& value, const PropertyRange& asked, int scale) {
        if (!value.m_bKnown) {
            return 0;
        }
        const int gap = std::max({0, asked.m_nMin - value.m_nMax, value.m_nMin - asked.m_nMax});
        if (gap > 0) {
            // A hardness of 3 against an asked 4 to 5 has a gap of 1000, which gives 0.8 * (1 -
            // 1000 / 2000) = 0.4.
            return 0.8 * std::max(0.0, 1.0 - gap / (2.0 * scale));
        }
        const int width = value.m_nMax - value.m_nMin;
        const int inside =
            std::min(value.m_nMax, asked.m_nMax) - std::max(value.m_nMin, asked.m_nMin);
        // A single figure has no width; it lies wholly inside here, and the test avoids a division
        // by zero.
        const double share = width == 0 ? 1.0 : static_cast<double>(inside) / width;
        // Twice the distance between the middles, halved as a double so that half units are kept.
        const double offset =
            std::abs((value.m_nMin + value.m_nMax) - (asked.m_nMin + asked.m_nMax)) / 2.0;
        // For hardness 3 to 4 against 3.5 to 5, the share is 500 / 1000 and the middles lie 750
        // apart: 0.8 + 0.05 + 0.025 = 0.875.
        return 0.8 + 0.1 * share + 0.1 * std::max(0.0, 1.0 - offset / scale);
    }

    // The share of the conditions that fit, 0 to 1.
    double Score(size_t i) const {
        // Avoids dividing by zero; a similar search without conditions therefore finds nothing.
        if (m_nConditions == 0) {
            return 0;
        }
        const MineralProperties& record = m_table.Records()[i];
        double total = 0;
        // The check for Unknown is needed because a query that lists Unknown sets that bit in the
        // mask.
        if (m_nSystems != 0 && record.m_nSystem != CrystalSystem::Unknown &&
            ((m_nSystems >> static_cast<unsigned>(record.m_nSystem)) & 1U) != 0) {
            total += 1;
        }
        if (m_query.m_hardness) {
            total += RangeScore(record.m_hardness, *m_query.m_hardness, kHardnessScale);
        }
        if (m_query.m_gravity) {
            total += RangeScore(record.m_gravity, *m_query.m_gravity, kGravityScale);
        }
        for (const ElementCondition& condition : m_lstElements) {
            // Missing data adds nothing, yet the condition still counts in the divisor, so gaps
            // lower the score.
            if (!m_table.Summaries()[i].m_bKnowsElements) {
                continue;
            }
            if (condition.m_nRule == ElementRule::AllOf) {
                const int asked = condition.m_elements.Count();
                // Gives part credit: two of three asked elements add 0.667. The other rules are
                // met in full or not at all.
                total +=
                    asked == 0
                        ? 0.0
                        : static_cast<double>((condition.m_elements & record.m_elements).Count()) /
                              asked;
            } else if (ElementsFit(i, condition)) {
                total += 1;
            }
        }
        for (const TermMatcher& matcher : m_lstTerms) {
            const int level = TermLevel(i, matcher);
            total += level == 2 ? 1.0 : level == 1 ? 0.8 : 0.0;
        }
        // With a system that fits (1), a term found as a word (0.8) and a hardness score of 0.4,
        // the result is 2.2 / 3, shown as 73.
        return total / m_nConditions;
    }

    // Both are references, so the table and the query must outlive the Search object.
    const PropertyTable& m_table;
    const PropertyQuery& m_query;
    // Bit n stands for the crystal system of value n; 0 means that the query has no such
    // condition.
    uint16_t m_nSystems = 0;
    std::vector<ElementCondition> m_lstElements;
    std::vector<TermMatcher> m_lstTerms;
    int m_nConditions = 0;
};

} // namespace

std::string_view SearchPropertyName(SearchProperty property) {
    // The index is not checked, so `property` must be one of the values the table covers.
    return s_aPropertyNames[static_cast<size_t>(property)];
}

PropertySearchResult SearchProperties(const PropertyTable& table, const PropertyQuery& query) {
    Search search(table, query);
    return search.Run();
}

std::string DescribeSearchResult(const PropertySearchResult& result) {
    const size_t count = result.m_lstHits.size();
    if (result.m_bSimilar) {
        // The unknown counts are left out here because Score does not fill them.
        return std::to_string(count) + (count == 1 ? " species fits" : " species fit") +
               " some of the conditions; the best fits first";
    }
    std::string text = std::to_string(count) + (count == 1 ? " match" : " matches");
    for (int p = 0; p < kSearchPropertyCount; ++p) {
        const int unknown = result.m_aUnknownCounts[static_cast<size_t>(p)];
        // Properties that no species lacked are skipped, which gives lines such as "12 matches, 3
        // with no hardness given".
        if (unknown > 0) {
            text += ", " + std::to_string(unknown) + " with no " +
                    std::string(SearchPropertyName(static_cast<SearchProperty>(p))) + " given";
        }
    }
    return text;
}
