#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database/ElementSet.h"

// The searchable properties of one species, as the property table holds them.

enum class CrystalSystem : uint8_t {
    Unknown,
    Cubic,
    Tetragonal,
    Hexagonal,
    Trigonal,
    Orthorhombic,
    Monoclinic,
    Triclinic,
    Amorphous,
};
inline constexpr int kCrystalSystemCount = 9;

// "tetragonal" (any case) -> CrystalSystem::Tetragonal; false for any other word ("Unknown"
// included: it says nothing is known).
bool ParseCrystalSystem(std::string_view word, CrystalSystem& system);
// "Tetragonal"; "Unknown" for CrystalSystem::Unknown.
std::string_view CrystalSystemName(CrystalSystem system);

// The term lists of the source that a search can match.
enum class TermKind : uint8_t { Colour, Streak, Lustre, Diaphaneity };
inline constexpr int kTermKindCount = 4;
// "Colour", "Streak", "Lustre", "Diaphaneity": the source's keys.
std::string_view TermKindKey(TermKind kind);

// Hardness and specific gravity in thousandths: 3.5 is 3500.
inline constexpr int kPropertyScale = 1000;

struct PropertyRange {
    bool m_bKnown = false;
    uint16_t m_nMin = 0;
    uint16_t m_nMax = 0;
};

struct PropertyTerm {
    TermKind m_nKind = TermKind::Colour;
    std::string m_strText; // Windows-1252, lower case: "greenish black"
};

struct MineralProperties {
    std::string m_strName; // Windows-1252, as the index writes it
    CrystalSystem m_nSystem = CrystalSystem::Unknown;
    PropertyRange m_hardness;
    PropertyRange m_gravity;
    bool m_bGravityCalculated = false; // only a calculated density is known
    bool m_bHasFormula = false;
    ElementSet m_elements;                    // every element the formula names
    std::vector<ElementSet> m_lstElementSets; // the ways it can be filled (FormulaElements)
    std::vector<uint16_t> m_lstTerms;         // indices into the table's terms, any kind
};

// A number or range as the source and the command line write it: "3", "5.5–6", "2.6-2.8",
// with an en dash (UTF-8 or Windows-1252) or a hyphen, blanks allowed round the dash; a
// trailing "(calc.)" sets `calculated`. False for anything else, a negative number, a
// figure past 65.535 or a range that runs backwards.
bool ParsePropertyRange(std::string_view text, PropertyRange& range, bool& calculated);

// The text without the blanks at either end.
std::string_view TrimBlanks(std::string_view text);

// "3.5" or "3.5–4" in the table's units written back as text; "" when unknown.
std::string FormatPropertyRange(const PropertyRange& range);
