/*
 * Runs property queries against the shared fixture and compares the hits, the records left
 * undecided by a missing value, and the summary sentence. The fixture is encoded to bytes and
 * loaded back first, so the search works on a table in its loaded form. Most queries come from a
 * table of cases in which a small function fills in an empty query; ranking by similarity and the
 * wording of conditions have tests of their own. Hits and unknown records are flattened to
 * strings, which makes order part of what is checked.
 */
#include "database/PropertySearch.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PropertyFixture.h"
#include "database/PropertyTable.h"

namespace {

// Builds one element condition from a symbol list such as "Cu,S". A symbol that fails to parse is
// reported as a test failure with its text, and the condition is still returned.
ElementCondition Elements(ElementRule rule, const char* symbols, bool allowHydrogenOxygen = false) {
    ElementCondition condition;
    condition.m_nRule = rule;
    condition.m_bAllowHydrogenOxygen = allowHydrogenOxygen;
    std::string bad;
    EXPECT_TRUE(ParseElementList(symbols, condition.m_elements, bad)) << bad;
    return condition;
}

// Unlike the fixture's helper of the same name, this one expects text that parses, so an empty
// string is a failure here.
PropertyRange Range(const char* text) {
    PropertyRange range;
    bool calculated = false;
    EXPECT_TRUE(ParsePropertyRange(text, range, calculated)) << text;
    return range;
}

class PropertySearchTest : public ::testing::Test {
protected:
    // A fatal assertion in SetUp keeps the test body from running, so no query is tried on a table
    // that failed to load.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(m_table.LoadFromBytes(
            EncodePropertyTable(m_fixture.m_lstTerms, m_fixture.m_lstRecords), error))
            << error;
    }

    // "Bornite, Calcite; Chalcopyrite": the exact matches, then after ";" the others.
    std::string Hits(const PropertySearchResult& result) const {
        std::string out;
        bool exact = true;
        for (const SearchHit& hit : result.m_lstHits) {
            // The "; " is written once, before the first inexact hit, even if nothing precedes it.
            // A result without exact hits therefore reads "; Chalcopyrite", which tells it apart
            // from an exact "Chalcopyrite".
            if (exact && !hit.m_bExact) {
                out += "; ";
                exact = false;
            } else if (!out.empty()) {
                out += ", ";
            }
            out += m_table.Records()[hit.m_nRecord].m_strName;
        }
        return out;
    }

    std::string Unknown(const PropertySearchResult& result) const {
        std::string out;
        for (const size_t i : result.m_lstUnknown) {
            out += (out.empty() ? "" : ", ") + m_table.Records()[i].m_strName;
        }
        return out;
    }

    PropertyFixture m_fixture;
    PropertyTable m_table;
};

// One query with its expected outcome. m_build receives a default query and sets just the
// conditions under test, so the others stay unset.
struct SearchCase {
    const char* m_pszWhat;
    std::function<void(PropertyQuery&)> m_build;
    const char* m_pszHits;
    const char* m_pszUnknown;
    const char* m_pszSummary;
};

// The summary counts exact and inexact hits together: hardness 3-3.5 holds three species and
// touches Chalcopyrite's 3.5-4 at one end, which makes "4 matches".
const SearchCase s_aCases[] = {
    {"all of", [](PropertyQuery& q) { q.m_lstElements = {Elements(ElementRule::AllOf, "Cu,S")}; },
     "Bornite, Chalcopyrite, Unknownite", "\xC9tainite", "3 matches, 1 with no formula given"},
    {"any of", [](PropertyQuery& q) { q.m_lstElements = {Elements(ElementRule::AnyOf, "Mg,Fe")}; },
     "Bornite, Chalcopyrite, Olivinite", "\xC9tainite", "3 matches, 1 with no formula given"},
    {"none of", [](PropertyQuery& q) { q.m_lstElements = {Elements(ElementRule::NoneOf, "O")}; },
     "Bornite, Chalcopyrite, Unknownite", "\xC9tainite", "3 matches, 1 with no formula given"},
    // Only these: one choice of each site is enough; H and O only when allowed.
    {"only, site",
     [](PropertyQuery& q) { q.m_lstElements = {Elements(ElementRule::OnlyThese, "Mg,Si,O")}; },
     "Olivinite", "\xC9tainite", "1 match, 1 with no formula given"},
    {"only, H and O allowed",
     [](PropertyQuery& q) { q.m_lstElements = {Elements(ElementRule::OnlyThese, "Fe,Si", true)}; },
     "Olivinite", "\xC9tainite", "1 match, 1 with no formula given"},
    {"only, hydrate",
     [](PropertyQuery& q) { q.m_lstElements = {Elements(ElementRule::OnlyThese, "Ca,S", true)}; },
     "Gypsum", "\xC9tainite", "1 match, 1 with no formula given"},
    {"only, water not allowed",
     [](PropertyQuery& q) { q.m_lstElements = {Elements(ElementRule::OnlyThese, "Ca,S")}; }, "",
     "\xC9tainite", "0 matches, 1 with no formula given"},
    {"chalcopyrite's search",
     [](PropertyQuery& q) {
         // Two element conditions and a system must all hold. Unknownite (CuS) meets both element
         // conditions and lacks just its system, so it is unknown. \xC9tainite has no formula, but
         // its cubic system already rules it out.
         q.m_lstElements = {Elements(ElementRule::AllOf, "Cu,S"),
                            Elements(ElementRule::OnlyThese, "Cu,Fe,S")};
         q.m_lstSystems = {CrystalSystem::Tetragonal};
     },
     "Chalcopyrite", "Unknownite", "1 match, 1 with no crystal system given"},
    {"systems, one of",
     [](PropertyQuery& q) {
         // Systems in the list are alternatives; one of them is enough.
         q.m_lstSystems = {CrystalSystem::Orthorhombic, CrystalSystem::Cubic};
     },
     "Bornite, \xC9tainite, Olivinite", "Unknownite", "3 matches, 1 with no crystal system given"},
    // Ranges overlap; those that lie inside come first. Names sort without accents.
    {"hardness", [](PropertyQuery& q) { q.m_hardness = Range("3-3.5"); },
     "Bornite, Calcite, \xC9tainite; Chalcopyrite", "Unknownite",
     "4 matches, 1 with no hardness given"},
    {"hardness, one figure", [](PropertyQuery& q) { q.m_hardness = Range("3.75"); },
     "; Chalcopyrite", "Unknownite", "1 match, 1 with no hardness given"},
    {"gravity", [](PropertyQuery& q) { q.m_gravity = Range("2.6-2.8"); }, "Calcite, \xC9tainite",
     "Olivinite, Unknownite", "2 matches, 2 with no specific gravity given"},
    {"both ranges",
     [](PropertyQuery& q) {
         // Unknownite lacks both values and appears in both counts, so the counts can add up to
         // more than the number of unknown records. Olivinite lacks a gravity but fails on
         // hardness 6.5-7, so it is left out.
         q.m_hardness = Range("2-4");
         q.m_gravity = Range("2-3");
     },
     "Calcite, \xC9tainite, Gypsum", "Unknownite",
     "3 matches, 1 with no hardness given, 1 with no specific gravity given"},
    // A term matches whole, or as a word of a longer term (after the whole ones).
    {"streak",
     [](PropertyQuery& q) {
         // Upper case on purpose: the stored term is "white", so the match has to ignore case.
         // Olivinite's "greyish white" contains it as a word and follows the semicolon.
         q.m_lstTerms = {{TermKind::Streak, {"WHITE"}}};
     },
     "Calcite, \xC9tainite, Gypsum; Olivinite", "Unknownite", "4 matches, 1 with no streak given"},
    {"streak, a word",
     [](PropertyQuery& q) {
         q.m_lstTerms = {{TermKind::Streak, {"black"}}};
     },
     "; Bornite, Chalcopyrite", "Unknownite", "2 matches, 1 with no streak given"},
    {"no part-word match",
     [](PropertyQuery& q) {
         q.m_lstTerms = {{TermKind::Streak, {"whit"}}};
     },
     "", "Unknownite", "0 matches, 1 with no streak given"},
    {"lustre, one of",
     [](PropertyQuery& q) {
         // Values within one term condition are alternatives: "metallic" brings in Bornite and
         // Chalcopyrite, "pearly" brings in Calcite and Gypsum.
         q.m_lstTerms = {{TermKind::Lustre, {"metallic", "pearly"}}};
     },
     "Bornite, Calcite, Chalcopyrite, Gypsum", "Unknownite", "4 matches, 1 with no lustre given"},
    {"colour",
     [](PropertyQuery& q) {
         // Calcite has a colour, "colourless", so it is a plain miss and not one of the five
         // unknowns.
         q.m_lstTerms = {{TermKind::Colour, {"yellow"}}};
     },
     "; Chalcopyrite", "Bornite, \xC9tainite, Gypsum, Olivinite, Unknownite",
     "1 match, 5 with no colour given"},
    // A missing value is not counted when another condition fails anyway.
    {"all together",
     [](PropertyQuery& q) {
         // Unknownite contains Cu but has neither hardness nor lustre, so both are reported.
         // \xC9tainite has no formula, yet its vitreous lustre fails the last condition and keeps
         // it out of the unknowns.
         q.m_lstElements = {Elements(ElementRule::AllOf, "Cu")};
         q.m_hardness = Range("3-4");
         q.m_lstTerms = {{TermKind::Lustre, {"metallic"}}};
     },
     "Bornite, Chalcopyrite", "Unknownite",
     "2 matches, 1 with no hardness given, 1 with no lustre given"},
};

TEST_F(PropertySearchTest, EveryQueryKindFindsItsMatchesAndCountsTheUnknown) {
    for (const SearchCase& c : s_aCases) {
        // Names the case in any failure message, since all cases share the same three checks.
        SCOPED_TRACE(c.m_pszWhat);
        PropertyQuery query;
        c.m_build(query);
        const PropertySearchResult result = SearchProperties(m_table, query);
        EXPECT_EQ(Hits(result), c.m_pszHits);
        EXPECT_EQ(Unknown(result), c.m_pszUnknown);
        EXPECT_EQ(DescribeSearchResult(result), c.m_pszSummary);
    }
}

TEST_F(PropertySearchTest, SimilarRanksByHowManyPropertiesFitAndHowClosely) {
    PropertyQuery query;
    query.m_hardness = Range("3-3.5");
    query.m_gravity = Range("2.6-2.8");
    query.m_lstTerms = {{TermKind::Streak, {"white"}}, {TermKind::Lustre, {"vitreous"}}};
    // In this mode a species need not meet all the conditions to be listed; it gets a score
    // instead.
    query.m_bSimilar = true;
    const PropertySearchResult result = SearchProperties(m_table, query);
    // Étainite sits in the middle of both ranges, calcite a little off; gypsum misses both
    // ranges by a little; nothing is known of Unknownite, so it is not listed.
    const std::string hits = Hits(result);
    // The text ends after Olivinite's comma, which leaves the order of the last two, Bornite and
    // Chalcopyrite, open. Calcite lies within both ranges but still comes after the semicolon, so
    // it does not count as exact here.
    EXPECT_TRUE(hits.starts_with("\xC9tainite; Calcite, Gypsum, Olivinite, ")) << hits;
    // Fatal, because the lines below index into the list.
    ASSERT_EQ(result.m_lstHits.size(), 6U);
    EXPECT_EQ(result.m_lstHits[0].m_nScore, 100);
    EXPECT_GE(result.m_lstHits[1].m_nScore, 95);
    // Starts at 1 to compare each score with the one before it; equal scores are allowed.
    for (size_t i = 1; i < result.m_lstHits.size(); ++i) {
        EXPECT_LE(result.m_lstHits[i].m_nScore, result.m_lstHits[i - 1].m_nScore);
        EXPECT_GT(result.m_lstHits[i].m_nScore, 0);
        EXPECT_NE(m_table.Records()[result.m_lstHits[i].m_nRecord].m_strName, "Unknownite");
    }
    // Missing values are not reported in this mode: Olivinite is a hit without a gravity, and
    // Unknownite is just absent.
    EXPECT_TRUE(result.m_lstUnknown.empty());
    EXPECT_EQ(DescribeSearchResult(result),
              "6 species fit some of the conditions; the best fits first");
}

TEST(PropertyQueryTest, ElementListsAndDescriptions) {
    ElementSet set;
    std::string bad;
    EXPECT_TRUE(ParseElementList("cu, FE;s", set, bad));
    // The set is written by atomic number, 16, 26, 29, whatever the order or case of the input.
    EXPECT_EQ(FormatElementSet(set), "S, Fe, Cu");
    EXPECT_FALSE(ParseElementList("Cu,Xx", set, bad));
    EXPECT_EQ(bad, "Xx");
    // A list of nothing but separators is refused too. The empty text in bad tells this apart from
    // an unknown symbol, and the "Xx" left by the call before must be cleared.
    EXPECT_FALSE(ParseElementList(" , ", set, bad));
    EXPECT_EQ(bad, "");

    EXPECT_EQ(DescribeCondition(Elements(ElementRule::OnlyThese, "Cu,Fe,S", true)),
              "Elements: only S, Fe, Cu (and H, O)");
    EXPECT_EQ(DescribeCondition(Elements(ElementRule::NoneOf, "O")), "Elements: none of O");
    EXPECT_EQ(DescribeSystems({CrystalSystem::Cubic, CrystalSystem::Tetragonal}),
              "Crystal system: Cubic, Tetragonal");
    EXPECT_EQ(DescribeRange("Hardness", Range("3-3.5")), "Hardness: 3-3.5");
    EXPECT_EQ(DescribeTerms({TermKind::Streak, {"white", "grey"}}), "Streak: white or grey");
}

} // namespace
