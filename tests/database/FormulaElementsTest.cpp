#include "database/FormulaElements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "database/ChemicalElements.h"
#include "database/PropertyQuery.h"

namespace {

// The options in a fixed order, so a case does not depend on how they were found.
std::string Options(const FormulaElements& elements) {
    std::vector<std::string> options;
    for (const ElementSet& option : elements.m_lstOptions) {
        options.push_back("{" + FormatElementSet(option) + "}");
    }
    std::sort(options.begin(), options.end());
    std::string out;
    for (const std::string& option : options) {
        out += option;
    }
    return out;
}

struct FormulaCase {
    const char* m_pszFormula;
    const char* m_pszNamed;   // every element named
    const char* m_pszOptions; // the ways to fill it; "" to leave them unchecked
};

const FormulaCase s_aCases[] = {
    {"CuFeS_2_", "S, Fe, Cu", "{S, Fe, Cu}"},
    {"Ca(CO_3_)", "C, O, Ca", "{C, O, Ca}"},
    // Two-letter symbols win over one letter and a capital ("Co" is cobalt, "CO" is C and O).
    {"CoCO_3_", "C, O, Co", "{C, O, Co}"},
    {"ScNbSnInOs", "Sc, Nb, In, Sn, Os", "{Sc, Nb, In, Sn, Os}"},
    // Charges and subscripts carry no element, even with capitals or blanks inside.
    {"Fe^3+^_24_AlO_6_(PO_4_)_17_", "O, Al, P, Fe", "{O, Al, P, Fe}"},
    {"SrCaFe^2+^_ 2_(Cr_4_Ti_2_)", "Ca, Ti, Cr, Fe, Sr", "{Ca, Ti, Cr, Fe, Sr}"},
    {"Pb_12_(As_3.2_Sb_2.8_)_\xCE\xA3"
     "6_S_21_",
     "S, As, Sb, Pb", "{S, As, Sb, Pb}"},
    // Hydrates: the water after the dot, with a variable count in italics or plain.
    {"CaMg_2_(AsO_4_)_2_\xC2\xB7"
     "2H_2_O",
     "H, O, Mg, Ca, As", "{H, O, Mg, Ca, As}"},
    {"Fe^3+^_4_(PO_4_)_3_(OH)\xC2\xB7*n*H_2_O", "H, O, P, Fe", "{H, O, P, Fe}"},
    {"Mo_3_O_8_\xB7nH_2_O", "H, O, Mo", "{H, O, Mo}"}, // Windows-1252 dot
    // A site of alternatives: one of them; an option holding another adds nothing.
    {"(Fe,Mg)_2_SiO_4_", "O, Mg, Si, Fe", "{O, Mg, Si}{O, Si, Fe}"},
    {"Ca_2_(Mg,Fe)_5_(Si_8_O_22_)(O,OH)_2_", "H, O, Mg, Si, Ca, Fe",
     "{O, Mg, Si, Ca}{O, Si, Ca, Fe}"},
    {"Na_8_[Al_6_Si_6_O_24_](PO_4_,CO_3_)_1-x_", "C, O, Na, Al, Si, P",
     "{C, O, Na, Al, Si}{O, Na, Al, Si, P}"},
    // Vacancies: an empty choice, or nothing at all.
    {"(Na,\xE2\x96\xA1)Ca_2_", "Na, Ca", "{Ca}"},
    {"(K_1-x_\xE2\x96\xA1_x_)Si", "Si, K", "{Si, K}"},
    {"Ca[]Si", "Si, Ca", "{Si, Ca}"},
    // Group names: one of the rare earths; Ln one of the lanthanides.
    {"REEPO_4_", "O, P, Sc, Y, La, Ce, Pr, Nd, Pm, Sm, Eu, Gd, Tb, Dy, Ho, Er, Tm, Yb, Lu", ""},
    {"(Ce,REE)F", "F, Sc, Y, La, Ce, Pr, Nd, Pm, Sm, Eu, Gd, Tb, Dy, Ho, Er, Tm, Yb, Lu", ""},
    {"(Y,Ln)Nb", "Y, Nb, La, Ce, Pr, Nd, Pm, Sm, Eu, Gd, Tb, Dy, Ho, Er, Tm, Yb, Lu", ""},
    // Remarks after a blank or ";" are not part of the formula.
    {"Cu_1-x_As_x_ (x \xE2\x89\x88 0.15)", "Cu, As", "{Cu, As}"},
    {"Pd_15_(Sb_7-x_Sn_x_); 3 \xE2\x89\xA4 x \xE2\x89\xA4 4", "Pd, Sn, Sb", "{Pd, Sn, Sb}"},
    {"Na_4_Mn_14_O_27_\xC2\xB7"
     "21H_2_O (?)",
     "H, O, Na, Mn", "{H, O, Na, Mn}"},
    // Broken brackets are read as far as they go.
    {"Ca[Al_0.5_(Ta,Nb)_0.5_)](SiO_4_)O", "O, Al, Si, Ca, Nb, Ta",
     "{O, Al, Si, Ca, Nb}{O, Al, Si, Ca, Ta}"},
    {"(Fe,Mg", "Mg, Fe", "{Fe}{Mg}"},
    {"", "", "{}"},
};

TEST(FormulaElementsTest, ReadsElementsAndSitesFromTheMarkup) {
    for (const FormulaCase& c : s_aCases) {
        SCOPED_TRACE(c.m_pszFormula);
        const FormulaElements elements = ParseFormulaElements(c.m_pszFormula);
        EXPECT_EQ(FormatElementSet(elements.m_named), c.m_pszNamed);
        if (*c.m_pszOptions != '\0') {
            EXPECT_EQ(Options(elements), c.m_pszOptions);
        }
        EXPECT_TRUE(elements.m_lstUnknown.empty());
        for (const ElementSet& option : elements.m_lstOptions) {
            EXPECT_TRUE(option.IsSubsetOf(elements.m_named));
        }
    }
}

TEST(FormulaElementsTest, GroupNamesOfferOneRareEarthEach) {
    const FormulaElements elements = ParseFormulaElements("(Ce,REE)F");
    // Ce alone, or any other rare earth alone: Sc, Y and La to Lu without Ce.
    EXPECT_EQ(elements.m_lstOptions.size(), 17U);
    for (const ElementSet& option : elements.m_lstOptions) {
        EXPECT_EQ(option.Count(), 2);
        EXPECT_TRUE(option.Has(FindElementSymbol("F")));
    }
}

TEST(FormulaElementsTest, CapitalsThatNameNoElementAreReported) {
    const FormulaElements elements = ParseFormulaElements("A_2_MeX(Qz,Fe)A");
    EXPECT_EQ(elements.m_lstUnknown, (std::vector<std::string>{"A", "Me", "X", "Qz"}));
    EXPECT_EQ(FormatElementSet(elements.m_named), "Fe");
}

TEST(FormulaElementsTest, ManySitesStayWithinTheLimitAndLoseNoElement) {
    // Eight two-way sites would be 256 options.
    const FormulaElements elements =
        ParseFormulaElements("(Na,K)(Ca,Sr)(Mg,Fe)(Al,Cr)(Si,Ge)(O,S)(F,Cl)(Li,Be)");
    EXPECT_LE(elements.m_lstOptions.size(), kMaxFormulaOptions);
    EXPECT_EQ(elements.m_named.Count(), 16);
    for (const ElementSet& option : elements.m_lstOptions) {
        EXPECT_GE(option.Count(), 8);
    }
}

} // namespace
