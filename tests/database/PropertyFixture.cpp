/*
 * Builds the shared property table in memory, without touching a file. The constructor feeds a
 * handful of species through Add, which parses the ranges and the formula and swaps each
 * "kind:text" term for an id into one common term list. Records refer to terms by position, so the
 * term list may grow but must not be reordered.
 */
#include "PropertyFixture.h"

#include <gtest/gtest.h>

#include "database/FormulaElements.h"

namespace {

// "streak:white" -> the id of that term, added on first use.
uint16_t TermId(std::vector<PropertyTerm>& terms, const std::string& strKeyAndText) {
    const size_t colon = strKeyAndText.find(':');
    const std::string key = strKeyAndText.substr(0, colon);
    const std::string text = strKeyAndText.substr(colon + 1);
    TermKind kind = TermKind::Colour;
    // The key names start with a capital, so the first letter is lowered before comparing:
    // "Streak" becomes "streak". The arithmetic holds just for A to Z.
    for (int k = 0; k < kTermKindCount; ++k) {
        std::string lower(TermKindKey(static_cast<TermKind>(k)));
        lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
        if (lower == key) {
            kind = static_cast<TermKind>(k);
        }
    }
    // Kind and text must both agree. Chalcopyrite's "lustre:metallic" gets id 1, and Bornite's
    // later one finds it again instead of adding a second term.
    for (size_t id = 0; id < terms.size(); ++id) {
        if (terms[id].m_nKind == kind && terms[id].m_strText == text) {
            return static_cast<uint16_t>(id);
        }
    }
    terms.push_back(PropertyTerm{kind, text});
    return static_cast<uint16_t>(terms.size() - 1);
}

// Empty text stands for a missing value and gives back the default range. The calculated flag is
// dropped here, so a test that needs it sets it on the record.
PropertyRange Range(const char* text) {
    PropertyRange range;
    bool calculated = false;
    if (*text != '\0') {
        EXPECT_TRUE(ParsePropertyRange(text, range, calculated)) << text;
    }
    return range;
}

} // namespace

// The reference points into m_lstRecords, so a later Add may invalidate it when the vector grows.
MineralProperties& PropertyFixture::Add(const char* name, const char* formula, CrystalSystem system,
                                        const char* hardness, const char* gravity,
                                        std::vector<std::string> terms) {
    MineralProperties record;
    record.m_strName = name;
    record.m_nSystem = system;
    record.m_hardness = Range(hardness);
    record.m_gravity = Range(gravity);
    if (*formula != '\0') {
        const FormulaElements elements = ParseFormulaElements(formula);
        record.m_bHasFormula = true;
        record.m_elements = elements.m_named;
        record.m_lstElementSets = elements.m_lstOptions;
    }
    for (const std::string& term : terms) {
        record.m_lstTerms.push_back(TermId(m_lstTerms, term));
    }
    m_lstRecords.push_back(std::move(record));
    return m_lstRecords.back();
}

// Tests address records by position, such as 4 for Unknownite and 6 for \xC9tainite, so a new
// species belongs at the end.
PropertyFixture::PropertyFixture() {
    // Not in name order: the search sorts by name itself.
    Add("Chalcopyrite", "CuFeS_2_", CrystalSystem::Tetragonal, "3.5-4", "4.1-4.3",
        {"streak:greenish black", "lustre:metallic", "colour:brass yellow"});
    Add("Calcite", "Ca(CO_3_)", CrystalSystem::Trigonal, "3", "2.71",
        {"streak:white", "lustre:vitreous", "lustre:pearly", "colour:colourless"});
    Add("Bornite", "Cu_5_FeS_4_", CrystalSystem::Orthorhombic, "3", "5.06-5.09",
        {"streak:greyish black", "lustre:metallic"});
    Add("Olivinite", "(Fe,Mg)_2_SiO_4_", CrystalSystem::Orthorhombic, "6.5-7", "",
        {"streak:greyish white", "lustre:vitreous"});
    Add("Unknownite", "CuS", CrystalSystem::Unknown, "", "", {});
    // The literal is split because a hex escape takes in all hex digits that follow: joined up,
    // the "2" of "2H" would become part of \xB7.
    Add("Gypsum",
        "CaSO_4_\xB7"
        "2H_2_O",
        CrystalSystem::Monoclinic, "2", "2.31-2.33",
        {"streak:white", "lustre:vitreous", "lustre:pearly"});
    Add("\xC9tainite", "", CrystalSystem::Cubic, "3.2", "2.7", {"streak:white", "lustre:vitreous"});
}
