/*
 * Converts between element symbols and atomic numbers through one table indexed by atomic number,
 * and builds the two element groups from number ranges. The groups are built anew on each call;
 * nothing here keeps state.
 */
#include "database/ChemicalElements.h"

#include <array>

namespace {

// Slot 0 is a blank, so that the index is the atomic number itself: slot 26 holds "Fe".
constexpr std::array<std::string_view, ElementSet::kMaxElement + 1> s_aSymbols = {
    "",   "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si",
    "P",  "S",  "Cl", "Ar", "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu",
    "Zn", "Ga", "Ge", "As", "Se", "Br", "Kr", "Rb", "Sr", "Y",  "Zr", "Nb", "Mo", "Tc", "Ru",
    "Rh", "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",  "Xe", "Cs", "Ba", "La", "Ce", "Pr",
    "Nd", "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf", "Ta", "W",
    "Re", "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac",
    "Th", "Pa", "U",  "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm", "Md", "No", "Lr", "Rf",
    "Db", "Sg", "Bh", "Hs", "Mt", "Ds", "Rg", "Cn", "Nh", "Fl", "Mc", "Lv", "Ts", "Og",
};

constexpr int kLanthanum = 57;
constexpr int kLutetium = 71;
constexpr int kScandium = 21;
constexpr int kYttrium = 39;

} // namespace

int FindElementSymbol(std::string_view symbol) {
    if (symbol.empty() || symbol.size() > 2) {
        return 0;
    }
    // Starts at 1 to pass over the blank slot, which leaves 0 free to mean "not found".
    for (int z = 1; z <= ElementSet::kMaxElement; ++z) {
        if (s_aSymbols[static_cast<size_t>(z)] == symbol) {
            return z;
        }
    }
    return 0;
}

std::string_view ElementSymbol(int z) {
    return z >= 1 && z <= ElementSet::kMaxElement ? s_aSymbols[static_cast<size_t>(z)]
                                                  : std::string_view();
}

ElementSet Lanthanides() {
    ElementSet set;
    for (int z = kLanthanum; z <= kLutetium; ++z) {
        set.Add(z);
    }
    return set;
}

// Sc (21) and Y (39) lie outside the run 57 to 71, so they are added singly: 15 + 2 gives 17
// elements.
ElementSet RareEarthElements() {
    ElementSet set = Lanthanides();
    set.Add(kScandium);
    set.Add(kYttrium);
    return set;
}
