#pragma once

#include <span>

// One character that Windows-1252 lacks and its plain spelling in the code page.
struct TransliterationPair {
    char32_t m_cp;
    const char* m_pszText; // Windows-1252; empty for marks that simply go (combining accents)
};

// Every pair, in ascending order of code point.
std::span<const TransliterationPair> GetTransliterationTable();
