#pragma once

#include <optional>
#include <string>
#include <vector>

#include "database/ElementSet.h"
#include "database/MineralProperties.h"

// A search by properties: every condition must hold (AND).

enum class ElementRule {
    AllOf,     // the formula names every one of the elements
    AnyOf,     // it names at least one
    NoneOf,    // it names none of them
    OnlyThese, // it can be written with these elements alone
};

struct ElementCondition {
    ElementRule m_nRule = ElementRule::AllOf;
    ElementSet m_elements;
    // With OnlyThese: H and O are allowed as well (water, hydroxyl, oxides).
    bool m_bAllowHydrogenOxygen = false;
};

struct TermCondition {
    TermKind m_nKind = TermKind::Streak;
    // One of these, Windows-1252, any case: "white" matches "white" and, as a word,
    // "greyish white".
    std::vector<std::string> m_lstTerms;
};

struct PropertyQuery {
    std::vector<ElementCondition> m_lstElements;
    std::vector<CrystalSystem> m_lstSystems; // one of them; empty = any
    std::optional<PropertyRange> m_hardness; // overlapping this range
    std::optional<PropertyRange> m_gravity;
    std::vector<TermCondition> m_lstTerms;
    // Identification: rank every species by how many of the conditions fit and how closely,
    // instead of keeping only those that meet all of them.
    bool m_bSimilar = false;

    bool IsEmpty() const {
        return m_lstElements.empty() && m_lstSystems.empty() && !m_hardness && !m_gravity &&
               m_lstTerms.empty();
    }
};

// One line per condition, as the Search page and `orvane search` show them:
// "Elements: all of Cu, S", "Hardness: 3-3.5", "Streak: white".
std::string DescribeCondition(const ElementCondition& condition);
std::string DescribeSystems(const std::vector<CrystalSystem>& systems);
std::string DescribeRange(std::string_view what, const PropertyRange& range);
std::string DescribeTerms(const TermCondition& condition);

// The parts with `separator` between them.
std::string JoinWith(const std::vector<std::string>& parts, std::string_view separator);
// The symbols of a set, in order of atomic number.
std::vector<std::string> ElementSymbols(const ElementSet& set);
// "Cu, S" for a set, in order of atomic number.
std::string FormatElementSet(const ElementSet& set);
// "Cu,S" or "Cu S" -> the set; false, with the bad symbol in `bad`, when a symbol is unknown.
bool ParseElementList(std::string_view text, ElementSet& set, std::string& bad);
