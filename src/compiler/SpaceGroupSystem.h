#pragma once

#include <string_view>

// The crystal system a space group belongs to, from its Hermann-Mauguin short symbol in the
// source's markup ("P6_3_/mmc", "Fd-3m", "P2_1_/c", "R-3c"): "Cubic", "Hexagonal",
// "Trigonal", "Tetragonal", "Orthorhombic", "Monoclinic" or "Triclinic"; empty when the
// symbol is not one the rules can read.
std::string_view SpaceGroupSystem(std::string_view markup);
