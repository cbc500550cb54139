/*
 * Holds a sort that ignores ANSI case to the results of the plain comparison. The tests build on
 * each other: chunks of two texts must order them as AnsiCompareNoCase does or leave a tie, keys
 * cut in two must behave like the joined text, and the whole sort must match std::stable_sort.
 * What gets sorted are indices, and a callback turns an index into its key, so the strings behind
 * the callback must stay unchanged during a sort.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "platform/AnsiCase.h"
#include "platform/AnsiNoCaseSort.h"

namespace {

// Lets two comparisons agree although their results differ in size: 5 becomes 1 - 0 = 1 and -3
// becomes 0 - 1 = -1.
int Sign(int value) {
    return (value > 0) - (value < 0);
}

// Compares as the sort does, chunk by chunk: 0 when only the full comparison can decide.
int CompareByChunks(std::string_view a, std::string_view b) {
    // Has no end condition of its own: the offset goes 0, 7, 14 and so on until the chunks differ
    // or the text ends.
    for (size_t from = 0;; from += 7) {
        const uint64_t ca = AnsiSortChunk(a, from);
        const uint64_t cb = AnsiSortChunk(b, from);
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
        // The chunks are equal here, so looking at one of them covers both texts. A low byte under
        // 8 means the text ends within this chunk and nothing is left to read.
        if ((ca & 0xFF) < 8) {
            return 0;
        }
    }
}

// True when the texts differ at most in what the primary weights ignore. The size test comes first
// because std::equal with three iterators would otherwise read past the end of a shorter b.
bool SameWeights(std::string_view a, std::string_view b) {
    const unsigned char* weights = AnsiPrimaryWeights();
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [weights](char x, char y) {
               // char may be signed, and then 0xD6 would be index -42 without the cast.
               return weights[static_cast<unsigned char>(x)] ==
                      weights[static_cast<unsigned char>(y)];
           });
}

TEST(AnsiNoCaseSortTest, ChunksOrderTextsAsTheComparisonDoes) {
    // Pairs around what the chunks must get right: accents and case (ties for the full
    // comparison), punctuation, a zero byte against the end of a text, and texts ending at,
    // before and after the seventh and eighth byte of a chunk.
    const std::vector<std::string> texts = {
        "",
        "a",
        "A",
        "\xE1",
        "\xC1",
        "b",
        "Oland",
        "\xD6land",
        "\xF6land",
        "Zambia",
        "Quartz",
        "quartz ",
        "Tsumeb.Azurite",
        "Tsumeb, Mine.Azurite",
        "Tsumeb-Mine.Azurite",
        "Tsumeb Mine.Azurite",
        "tsumeb.azurite",
        "ab",
        std::string("ab\0", 3),
        std::string("ab\0\0", 4),
        "abcdef",
        "abcdefg",
        "ABCDEFG",
        "abcdefgh",
        "abcdefg\xE9",
        "abcdefgE",
        "abcdefghijklmn",
        "abcdefghijklmno",
        "abcdefghijklmnO",
        "abcdefghijklmn\xF3",
        "Stra\xDF"
        "e",
        "Strasse",
        "\xE6"
        "bler",
        "aebler",
        "\xFF"
        "ork",
        "\x9F"
        "ork",
        "york",
        "\x8A"
        "abc",
        "\x9A"
        "abc",
        "sabc",
        "\x80",
        "\xFF",
        "~",
        "{",
    };
    // Each pair is taken in both orders, and each text also meets itself.
    for (const std::string& a : texts) {
        for (const std::string& b : texts) {
            const int byChunks = CompareByChunks(a, b);
            if (byChunks != 0) {
                EXPECT_EQ(byChunks, Sign(AnsiCompareNoCase(a, b)))
                    << ::testing::PrintToString(a) << " " << ::testing::PrintToString(b);
            } else {
                // A tie is allowed only if the weights agree throughout. "ab" and "ab" with a zero
                // byte differ in size, so the chunks must tell them apart rather than report a
                // tie.
                EXPECT_TRUE(SameWeights(a, b))
                    << ::testing::PrintToString(a) << " " << ::testing::PrintToString(b);
            }
        }
    }
}

TEST(AnsiNoCaseSortTest, KeysInTwoPiecesCompareAsTheWholeText) {
    const std::vector<std::string> texts = {"",
                                            "Tsumeb.Azurite",
                                            "tsumeb.azurite",
                                            "Tsumeb, Mine.Azurite",
                                            "Tsumeb.Az",
                                            "Tsumeb.\xC1zurite",
                                            "Ts",
                                            "Tsumeb.",
                                            "abcdefghijklmnop.q",
                                            "ABCDEFGHIJKLMNOP.Q"};
    // One comparer serves all the pairs, so its answer must not depend on the keys it was given
    // before.
    AnsiKeyComparer compare;
    for (const std::string& a : texts) {
        // The bounds are inclusive to cover an empty head and an empty tail: "Ts" is cut at 0, 1
        // and 2.
        for (size_t cutA = 0; cutA <= a.size(); ++cutA) {
            const AnsiKey keyA(std::string_view(a).substr(0, cutA),
                               std::string_view(a).substr(cutA));
            // Runs past the end on purpose: a chunk that starts behind the text must also be the
            // same for the cut key and the whole one.
            for (size_t from = 0; from <= a.size() + 8; ++from) {
                ASSERT_EQ(AnsiSortChunk(keyA, from), AnsiSortChunk(std::string_view(a), from))
                    << ::testing::PrintToString(a) << " cut " << cutA << " from " << from;
            }
            for (const std::string& b : texts) {
                for (size_t cutB = 0; cutB <= b.size(); ++cutB) {
                    const AnsiKey keyB(std::string_view(b).substr(0, cutB),
                                       std::string_view(b).substr(cutB));
                    ASSERT_EQ(Sign(compare(keyA, keyB)), Sign(AnsiCompareNoCase(a, b)))
                        << ::testing::PrintToString(a) << " cut " << cutA << ", "
                        << ::testing::PrintToString(b) << " cut " << cutB;
                }
            }
        }
    }
    // The same head in the same place: only the tails are compared, which must agree too.
    const std::string shared = "Tsumeb.";
    // The pairs differ by case alone, by an accent, by case and a trailing space, and by one tail
    // being empty.
    const std::pair<std::string, std::string> tails[] = {
        {"azurite", "Azurite"}, {"\xE1zurite", "azurite"}, {"Azurite", "AZURITE "}, {"", "a"}};
    for (const auto& [x, y] : tails) {
        // Both heads must come from the one string, since an equal copy elsewhere would not be the
        // same place.
        EXPECT_EQ(Sign(compare(AnsiKey(shared, x), AnsiKey(shared, y))),
                  Sign(AnsiCompareNoCase(shared + x, shared + y)))
            << x << " " << y;
    }
}

// The expected result for the sort tests. The indices start ascending and the sort is stable, so
// equal keys stay in index order: "b", "A", "a" gives 1, 2, 0.
std::vector<uint32_t> StableOrder(const std::vector<std::string>& keys) {
    std::vector<uint32_t> order(keys.size());
    std::iota(order.begin(), order.end(), uint32_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&keys](uint32_t a, uint32_t b) { return AnsiLessNoCase(keys[a], keys[b]); });
    return order;
}

TEST(AnsiNoCaseSortTest, GivesTheOrderOfAStableSortWhateverTheInputOrder) {
    // Few letters that differ only by case or accent, and long shared beginnings, so that
    // most pairs tie for many chunks and many keys tie for the whole comparison.
    const std::vector<std::string> pieces = {"a",
                                             "A",
                                             "\xE1",
                                             "e",
                                             "\xC9",
                                             ",",
                                             " ",
                                             ".",
                                             "z",
                                             "\xFF",
                                             "\x9F",
                                             "ss",
                                             "\xDF",
                                             "mine",
                                             "Mi",
                                             "USA, Colorado, ",
                                             std::string(1, '\0')};
    // The fixed seed gives the same keys on each run, so a failure can be repeated.
    std::mt19937 random(19);
    // Gives 0 to n - 1. n must not be 0, because n - 1 would wrap round to the largest size_t.
    auto pick = [&random](size_t n) {
        return std::uniform_int_distribution<size_t>(0, n - 1)(random);
    };
    // BlocksMoved: sorted, then runs of keys put back before keys they belong after, nested,
    // as the lines of a locality come before those of the places within it in the index.
    enum class Input { Random, Sorted, NearlySorted, Reversed, BlocksMoved };
    struct Case {
        size_t m_nKeys;
        Input m_input;
    } cases[] = {{0, Input::Random},        {1, Input::Random},          {2, Input::Reversed},
                 {13, Input::Random},       {700, Input::Random},        {3000, Input::Random},
                 {3000, Input::Sorted},     {3000, Input::NearlySorted}, {3000, Input::Reversed},
                 {3000, Input::BlocksMoved}};
    for (const Case& c : cases) {
        std::vector<std::string> keys(c.m_nKeys);
        for (std::string& key : keys) {
            // Zero to eight pieces, so roughly one key in nine is empty. Those keys all tie and
            // test the order by index.
            const size_t n = pick(9);
            for (size_t i = 0; i < n; ++i) {
                key += pieces[pick(pieces.size())];
            }
        }
        if (c.m_input != Input::Random) {
            std::vector<std::string> sorted;
            for (const uint32_t i : StableOrder(keys)) {
                sorted.push_back(keys[i]);
            }
            keys = sorted;
            if (c.m_input == Input::Reversed) {
                std::reverse(keys.begin(), keys.end());
            }
            if (c.m_input == Input::BlocksMoved) {
                // Later moves may hit blocks moved earlier, which is what nests them.
                for (size_t i = 0; i < 60; ++i) {
                    const size_t from = pick(keys.size());
                    // The block has 1 to 40 keys and is cut off at the end: from 2990 of 3000 at
                    // most 10 are left.
                    const size_t size = std::min(pick(40) + 1, keys.size() - from);
                    // The inner minimum keeps the unsigned subtraction from wrapping: from 50 with
                    // a pick of 120 gives 0.
                    const size_t to = from - std::min(from, pick(200));
                    // Puts the block in front of position to and shifts the keys between up. With
                    // to 90, from 100 and size 3, keys 100 to 102 land at 90 to 92 and the old 90
                    // to 99 at 93 to 102.
                    std::rotate(keys.begin() + static_cast<std::ptrdiff_t>(to),
                                keys.begin() + static_cast<std::ptrdiff_t>(from),
                                keys.begin() + static_cast<std::ptrdiff_t>(from + size));
                }
            }
            if (c.m_input == Input::NearlySorted) {
                // For 3000 keys this makes 60 swaps, so at most 120 keys leave their place.
                for (size_t i = 0; i < keys.size() / 50; ++i) {
                    std::swap(keys[pick(keys.size())], keys[pick(keys.size())]);
                }
            }
        }
        auto keyAt = [&keys](uint32_t i) { return std::string_view(keys[i]); };
        // The same keys in two pieces, the first piece shared by the keys it is the same for,
        // as the lines of one locality share it.
        std::vector<std::string> heads;
        // Hides the outer pieces from here on. Each entry holds the index of its head and its own
        // tail; an index stays valid when heads grows and moves its strings.
        std::vector<std::pair<size_t, std::string>> pieces;
        for (const std::string& key : keys) {
            const size_t cut = std::min(key.size(), pick(3));
            const std::string head = key.substr(0, cut);
            // Looks only at the last head, so neighbours share one string while an equal head
            // further on is stored again. The sort thus meets equal heads both in the same place
            // and in different ones.
            if (heads.empty() || heads.back() != head) {
                heads.push_back(head);
            }
            pieces.emplace_back(heads.size() - 1, key.substr(cut));
        }
        auto pieceKeyAt = [&heads, &pieces](uint32_t i) {
            return AnsiKey(heads[pieces[i].first], pieces[i].second);
        };
        std::vector<uint32_t> order(keys.size());
        std::iota(order.begin(), order.end(), uint32_t{0});
        SortByAnsiNoCase(order, keyAt);
        EXPECT_EQ(order, StableOrder(keys)) << c.m_nKeys << " keys";
        // Starts again from ascending indices; otherwise the second sort would be handed the first
        // one's finished order.
        std::iota(order.begin(), order.end(), uint32_t{0});
        SortByAnsiNoCase(order, pieceKeyAt);
        EXPECT_EQ(order, StableOrder(keys)) << c.m_nKeys << " keys in two pieces";

        // Any order in: keys equal for the comparison still come out by index.
        std::vector<uint32_t> shuffled(keys.size());
        std::iota(shuffled.begin(), shuffled.end(), uint32_t{0});
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        SortByAnsiNoCase(shuffled, keyAt);
        // The expected order does not depend on the shuffle: if keys 2 and 5 are equal and 5 comes
        // first in the input, the result must still have 2 before 5.
        EXPECT_EQ(shuffled, StableOrder(keys)) << c.m_nKeys << " keys, shuffled";
    }
}

} // namespace
