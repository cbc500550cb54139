#pragma once

#include <string>
#include <vector>

#include "database/MineralProperties.h"

// A small property table that the search and reader tests share: a few species whose
// properties are chosen so every kind of condition and every missing value shows.
struct PropertyFixture {
    PropertyFixture();

    // The record, with its formula parsed as the compiler does.
    MineralProperties& Add(const char* name, const char* formula, CrystalSystem system,
                           const char* hardness, const char* gravity,
                           std::vector<std::string> terms);

    std::vector<PropertyTerm> m_lstTerms;
    std::vector<MineralProperties> m_lstRecords;
};
