#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "database/ElementSet.h"

// The chemical elements of a formula written in the source's markup (see FormulaMarkup.h).
struct FormulaElements {
    // Every element the formula names, in a site of alternatives or a group name too.
    ElementSet m_named;
    // The ways the formula can be filled: one set when it has no alternatives, one per
    // choice at each site such as "(Fe,Mg)" or "REE" otherwise. A vacancy ("□", "[]")
    // is an empty choice. Options that hold another option are left out.
    std::vector<ElementSet> m_lstOptions;
    // Capitals that name no element ("A", "Me"), in order of appearance, each once.
    std::vector<std::string> m_lstUnknown;
};

// The most options a formula keeps; past it a site's choices are merged into every option,
// which is stricter for "only these elements" but never loses an element.
inline constexpr size_t kMaxFormulaOptions = 64;

// Reads `markup`, UTF-8 or Windows-1252 (only ASCII carries meaning): element symbols by
// their capitals; subscripts, superscripts (charges) and italics skipped; "(A,B)" and "[A,B]"
// as one of A or B; "REE" as one of Sc, Y and La to Lu, "Ln" as one of La to Lu; "·" and
// hydrate water as more of the formula. A blank or ";" outside the markup ends the formula:
// what follows is a remark ("(x ≈ 0.15)", "(?)").
FormulaElements ParseFormulaElements(std::string_view markup);
