/*
 * Checks that a written space-group symbol maps to the name of its crystal system, using one table
 * of symbol and system pairs. Underscores enclose a screw-axis subscript, as in P2_1_/c. An
 * unreadable symbol must give an empty string, not a guess.
 */
#include "compiler/SpaceGroupSystem.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

namespace {

// The place of an axis matters, not just its presence: P3_1_21 starts with the threefold axis and
// is Trigonal, while P2_1_3 has it second and is Cubic.
TEST(SpaceGroupSystemTest, EachSymbolBelongsToOneSystem) {
    const std::vector<std::pair<std::string_view, std::string_view>> cases = {
        {"P1", "Triclinic"},
        {"C-1", "Triclinic"},
        {"P2_1_/c", "Monoclinic"},
        {"C2/m", "Monoclinic"},
        {"Cc", "Monoclinic"},
        {"P12_1_/c1", "Monoclinic"},
        {"Pnma", "Orthorhombic"},
        {"Cmc2_1_", "Orthorhombic"},
        {"P2_1_2_1_2_1_", "Orthorhombic"},
        {"I4_1_/amd", "Tetragonal"},
        {"P-42_1_m", "Tetragonal"},
        {"I-42d", "Tetragonal"},
        {"P3_1_21", "Trigonal"},
        {"R-3c", "Trigonal"},
        {"P-31m", "Trigonal"},
        {"P6_3_/mmc", "Hexagonal"},
        {"P-62m", "Hexagonal"},
        {"P6_3_mc", "Hexagonal"},
        {"Fm-3m", "Cubic"},
        {"Ia-3d", "Cubic"},
        {"Pa-3", "Cubic"},
        {"P2_1_3", "Cubic"},
        {"I-43d", "Cubic"},
        {"P4_1_32", "Cubic"},
        {"F23", "Cubic"},
        {"P432", "Cubic"},
        // Not symbols the rules can read: no system, so nothing to contradict.
        {"", ""},
        {"Q2", ""},
        {"P2m", ""},
        {"P6_3", ""},
        {"amorphous", ""},
    };
    for (const auto& [symbol, system] : cases) {
        // The symbol is streamed out because the rows share this one check.
        EXPECT_EQ(SpaceGroupSystem(symbol), system) << symbol;
    }
}

} // namespace
