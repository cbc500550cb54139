#pragma once

#include <string_view>

#include "database/ElementSet.h"

// The periodic table's symbols.

// The atomic number of `symbol` ("Fe" -> 26), exact case; 0 when it names no element.
int FindElementSymbol(std::string_view symbol);
// "Fe" for 26; empty outside 1..118.
std::string_view ElementSymbol(int z);
// The rare-earth elements: Sc, Y and the lanthanides La to Lu.
ElementSet RareEarthElements();
// The lanthanides La to Lu.
ElementSet Lanthanides();
