/*
 * Checks accent folding over single-byte text, both as a string and as one character. A table of
 * byte ranges drives a sweep over all 256 values: listed bytes must fold as stated, and the rest
 * must stay as they are. Whole names then show that a result can be longer than its input.
 */
#include "database/AccentFolding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Both ends of a range are included. The two results differ where a letter folds to a pair: C6
// gives "Ae" as a string but only 'A' as a character.
struct FoldCase {
    int m_nFrom;
    int m_nTo;
    const char* m_pszFolded; // FoldAccents of each byte in the range
    char m_cChar;            // FoldAccentChar of each byte in the range
};

const FoldCase s_aFoldCases[] = {
    {0xA2, 0xA2, "c", 'c'},  {0xE7, 0xE7, "c", 'c'}, {0xB5, 0xB5, "u", 'u'},
    {0xF9, 0xFC, "u", 'u'},  {0xC0, 0xC5, "A", 'A'}, {0xC6, 0xC6, "Ae", 'A'},
    {0xC7, 0xC7, "C", 'C'},  {0xC8, 0xCB, "E", 'E'}, {0xCC, 0xCF, "I", 'I'},
    {0xD0, 0xD0, "D", 'D'},  {0xD1, 0xD1, "N", 'N'}, {0xD2, 0xD6, "O", 'O'},
    {0xD8, 0xD8, "O", 'O'},  {0xD9, 0xDC, "U", 'U'}, {0xDD, 0xDD, "Y", 'Y'},
    {0xDF, 0xDF, "ss", 's'}, {0xE0, 0xE5, "a", 'a'}, {0xE6, 0xE6, "ae", 'a'},
    {0xE8, 0xEB, "e", 'e'},  {0xEC, 0xEF, "i", 'i'}, {0xF0, 0xF0, "d", 'd'},
    {0xF1, 0xF1, "n", 'n'},  {0xF2, 0xF6, "o", 'o'}, {0xF8, 0xF8, "o", 'o'},
    {0xFD, 0xFD, "y", 'y'},  {0xFF, 0xFF, "y", 'y'},
};

TEST(AccentFoldingTest, EveryByteFoldsAsTheTableSaysAndOthersStay) {
    // Marks the bytes the table covers, so the second loop can test exactly the others.
    int folded[256] = {};
    for (const FoldCase& c : s_aFoldCases) {
        for (int b = c.m_nFrom; b <= c.m_nTo; ++b) {
            const std::string in(1, static_cast<char>(b));
            EXPECT_EQ(FoldAccents(in), c.m_pszFolded) << "byte " << std::hex << b;
            EXPECT_EQ(FoldAccentChar(static_cast<char>(b)), c.m_cChar) << "byte " << std::hex << b;
            folded[b] = 1;
        }
    }
    // Everything else, D7, DE, F7, FE and the symbols among them, is copied unchanged.
    for (int b = 0; b < 256; ++b) {
        if (folded[b] == 0) {
            const std::string in(1, static_cast<char>(b));
            EXPECT_EQ(FoldAccents(in), in) << "byte " << std::hex << b;
            EXPECT_EQ(FoldAccentChar(static_cast<char>(b)), static_cast<char>(b));
        }
    }
}

// The sharp s and the ae ligature each become two letters, so three bytes grow to six in "ssssae".
TEST(AccentFoldingTest, WholeNamesKeepCaseAndGrow) {
    EXPECT_EQ(FoldAccents("R\xF6merite"), "Romerite");
    EXPECT_EQ(FoldAccents("\xC6schynite"), "Aeschynite");
    EXPECT_EQ(FoldAccents("Gro\xDF"), "Gross");
    EXPECT_EQ(FoldAccents("\xDF\xDF\xE6"), "ssssae");
    EXPECT_EQ(FoldAccents(""), "");
    // The explicit length keeps the NUL in the string; folding must carry on past it.
    EXPECT_EQ(FoldAccents(std::string("a\0b", 3)), std::string("a\0b", 3));
}

} // namespace
