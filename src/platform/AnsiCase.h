#pragma once

#include <string>
#include <string_view>

// Case rules of the Windows-1252 code page, the same on every machine whatever its locale.
// These stand in for the user-locale functions the data was written for (CharUpper,
// lstrcmpi and friends): database text stays Windows-1252 bytes end to end.

// Upper case of one Windows-1252 byte: ASCII, the accented letters, Š/š, Œ/œ, Ž/ž, Ÿ/ÿ.
// ß and ÿ-less bytes without a capital come back unchanged.
unsigned char AnsiToUpper(unsigned char c);
unsigned char AnsiToLower(unsigned char c);

std::string AnsiUpper(std::string_view text);
std::string AnsiLower(std::string_view text);

// True when the two characters are the same letter ignoring case.
bool AnsiEqualNoCase(char a, char b);

// Case-insensitive comparison for equality and for sorting, in place of lstrcmpiA.
// Zero exactly when the texts are equal ignoring case. Ordering follows the base letter
// first (so "Öland" sorts among the O words, not after Z), then the accented form.
int AnsiCompareNoCase(std::string_view a, std::string_view b);

// AnsiCompareNoCase of the texts aHead + aTail and bHead + bTail, without putting them
// together.
int AnsiCompareNoCase(std::string_view aHead, std::string_view aTail, std::string_view bHead,
                      std::string_view bTail);

// The weight AnsiCompareNoCase orders bytes by first (the lower-case base letter), for each
// byte: texts are ordered by their weights, a shorter text before a longer one it begins.
const unsigned char* AnsiPrimaryWeights();

// True exactly when AnsiCompareNoCase(a, b) is zero, without the ordering work.
bool AnsiEqualNoCase(std::string_view a, std::string_view b);

// Convenience for sort predicates.
inline bool AnsiLessNoCase(std::string_view a, std::string_view b) {
    return AnsiCompareNoCase(a, b) < 0;
}
