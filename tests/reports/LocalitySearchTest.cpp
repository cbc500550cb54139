/*
 * Checks the locality search, from the bytes of the index file to the sorted list of matches.
 * SearchLocalities reads global.loc from the current directory, while SearchLocalitiesInBytes
 * takes the bytes directly. Both results are compared with ReferenceSearch, which reads, reverses,
 * folds and matches one line at a time and so defines the right answer for the fast path. Further
 * tests cover the parts: LocalityPrefilter's needle and byte map, the pattern LocalityScanner
 * builds, SortLocalityMatches, and moving a LocalityMatches list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "FixtureDatabase.h"
#include "RecordingMessages.h"
#include "TempDir.h"
#include "database/AccentFolding.h"
#include "database/LocalityIndexReader.h"
#include "database/LocalityName.h"
#include "database/Wildcard.h"
#include "platform/AnsiCase.h"
#include "reports/LocalityPrefilter.h"
#include "reports/LocalityScanner.h"
#include "reports/LocalitySearch.h"

namespace {

using Shown = RecordingMessages::Shown;

// The search done the plain way, line by line with the database readers.
std::vector<LocalityMatch> ReferenceSearch(std::string_view text, const std::string& bytes) {
    std::vector<LocalityMatch> matches;
    // Without this the pattern would be two stars and match every line, whereas an empty text must
    // find nothing.
    if (text.empty()) {
        return matches;
    }
    // The stars let the text stand anywhere in the locality. Wildcards inside the text keep their
    // meaning.
    const std::string pattern = "*" + FoldAccents(text) + "*";
    std::istringstream in(bytes);
    LocalityIndexReader reader(in);
    LocalityLine line;
    while (reader.Next(line)) {
        // Reversal comes before folding. It drops the byte after a comma, and one byte may fold
        // into two letters: in "Mine,\346tsumeb" folding first would leave an "e" in front of
        // "tsumeb".
        const std::string reversed = ReverseLocalityName(line.m_strLocality);
        if (MatchWildcard(FoldAccents(reversed), pattern)) {
            // The group name is the reversed locality with its accents and case, and the sort key
            // is the locality as written, a dot and the mineral. Folding serves the comparison
            // alone.
            matches.push_back(LocalityMatch{reversed, line.m_strLocality + "." + line.m_strMineral,
                                            line.m_strMineral, line.m_bUncertain});
        }
    }
    return matches;
}

void ExpectSameMatches(const LocalityMatches& got, const std::vector<LocalityMatch>& want,
                       std::string_view text) {
    // The loop indexes both lists by the same number, so unequal sizes have to stop it. The
    // assertion leaves this helper but not the test that called it.
    ASSERT_EQ(got.size(), want.size()) << "search text: " << text;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].m_strGroupName, want[i].m_strGroupName) << text << " #" << i;
        EXPECT_EQ(got[i].m_strSortKey, want[i].m_strSortKey) << text << " #" << i;
        EXPECT_EQ(got[i].m_strMineral, want[i].m_strMineral) << text << " #" << i;
        EXPECT_EQ(got[i].m_bUncertain, want[i].m_bUncertain) << text << " #" << i;
    }
}

class LocalitySearchTest : public ::testing::Test {
protected:
    // The search opens its file by name in the current directory, so the directory has to be
    // switched for it to find the fixture's file.
    LocalitySearchTest() : m_db(m_dir), m_cwd(m_dir.Path()) {}

    LocalityMatches Search(std::string_view text) { return SearchLocalities(text, m_messages); }

    TempDir m_dir;
    FixtureDatabase m_db;
    ScopedCurrentDir m_cwd;
    RecordingMessages m_messages;
};

TEST_F(LocalitySearchTest, FindsTheReversedFoldedLocalityIgnoringCase) {
    m_db.AddLocality("Namibia, Otavi, Tsumeb", "Dioptase");
    m_db.AddLocality("Germany, Black Forest", "Quartz");
    m_db.AddLocality("Mexico, M\xE1pimi", "Adamite", true);
    const auto matches = Search("tsumeb");
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].m_strGroupName, "Tsumeb, Otavi, Namibia");
    EXPECT_EQ(matches[0].m_strSortKey, "Namibia, Otavi, Tsumeb.Dioptase");
    EXPECT_EQ(matches[0].m_strMineral, "Dioptase");
    EXPECT_FALSE(matches[0].m_bUncertain);

    // Both sides are folded, so plain capitals find the accented name, while the sort key keeps
    // the accent of the file.
    const auto accented = Search("MAPIMI");
    ASSERT_EQ(accented.size(), 1u);
    EXPECT_TRUE(accented[0].m_bUncertain);
    EXPECT_EQ(accented[0].m_strSortKey, "Mexico, M\xE1pimi.Adamite");
    EXPECT_TRUE(m_messages.m_lstShown.empty());
}

TEST_F(LocalitySearchTest, MatchesStayInFileOrderAndWildcardsKeepTheirMeaning) {
    m_db.AddLocality("Chile, Mina A", "Atacamite");
    m_db.AddLocality("Peru, Mina B", "Covellite");
    m_db.AddLocality("Chile, Mine C", "Copper");
    EXPECT_EQ(Search("Min?").size(), 3u);
    // Reversed, the first line is "Mina A, Chile", with an "a" before "Chile". "Mine C, Chile" has
    // none there, and the Peruvian line has no "chile".
    const auto matches = Search("a*chile");
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].m_strMineral, "Atacamite");
    // The reversed text is searched: "Mina A, Chile".
    EXPECT_EQ(Search("a, chile").size(), 1u);
    // This is the order in the file, which the reversed text no longer has.
    EXPECT_EQ(Search("chile, mina").size(), 0u);
}

TEST_F(LocalitySearchTest, LinesAsTheLineReaderGivesThem) {
    // A line without a backslash after its lead has no mineral and is passed over, though it
    // contains the text. The line without a line feed at the end is passed over as well, which
    // leaves four of the six.
    m_db.AppendLocalityBytes(" no backslash here tsumeb\n");
    m_db.AppendLocalityBytes(" Tsu\rmeb\\CR inside\r\n");
    m_db.AppendLocalityBytes("@tsumeb\\At lead\n");
    m_db.AppendLocalityBytes("\\Tsumeb\\Backslash lead\n");
    // A question mark marks an uncertain find only directly after the lead character; here it is
    // part of the locality.
    m_db.AppendLocalityBytes(" A ?Tsumeb\\Mark not after lead\n");
    m_db.AppendLocalityBytes(" Tsumeb\\Last line without line feed");
    const auto matches = Search("tsumeb");
    ASSERT_EQ(matches.size(), 4u);
    EXPECT_EQ(matches[0].m_strSortKey, "Tsumeb.CR inside");
    EXPECT_EQ(matches[1].m_strSortKey, "Tsumeb.At lead"); // "@" upper-cases the next character
    EXPECT_EQ(matches[2].m_strSortKey, "Tsumeb.Backslash lead");
    EXPECT_EQ(matches[3].m_strSortKey, "A ?Tsumeb.Mark not after lead");
    EXPECT_FALSE(matches[3].m_bUncertain);
}

TEST_F(LocalitySearchTest, MissingIndexShowsItsMessageAndEmptyTextSearchesNothing) {
    EXPECT_TRUE(Search("x").empty());
    EXPECT_EQ(m_messages.m_lstShown,
              (std::vector<Shown>{{"Cannot open global locality index (global.loc)", "Error!",
                                   MessageIcon::Warning}}));
    m_messages.m_lstShown.clear();
    // The index is still missing, so the lack of a message shows that an empty text returns before
    // the file matters.
    EXPECT_TRUE(Search("").empty());
    EXPECT_TRUE(m_messages.m_lstShown.empty());

    // A folder in place of the file is no locality index either.
    std::filesystem::create_directory(m_dir.Path() / "global.loc");
    EXPECT_TRUE(Search("x").empty());
    EXPECT_EQ(m_messages.m_lstShown,
              (std::vector<Shown>{{"Cannot open global locality index (global.loc)", "Error!",
                                   MessageIcon::Warning}}));
}

TEST_F(LocalitySearchTest, LongSearchTextsAreSearchedWhole) {
    const std::string longPlace(700, 'x');
    m_db.AddLocality("Country, " + longPlace + "y", "Quartz");
    m_db.AddLocality("Country, " + longPlace + "z", "Calcite");
    // Both places contain 600 times "x", so a search text cut short before its "z" would find the
    // quartz line too.
    const auto matches = Search(std::string(600, 'x') + "z");
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].m_strMineral, "Calcite");
}

TEST_F(LocalitySearchTest, LinesLongerThanTheReadBlockAreWhole) {
    // A single line of more than 3 MiB. The text searched for stands at its far end, across the
    // join between the long run and "end", so the line has to be put together whole.
    const std::string huge(3 << 20, 'q');
    m_db.AddLocality("Far, " + huge + "end", "Quartz");
    m_db.AddLocality("Near, end", "Calcite");
    const auto matches = Search("qend");
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].m_strMineral, "Quartz");
}

// The quick prefilter must never lose a line the exact match would take: compare with the
// plain search on lines full of the cases it has to leave to the exact match.
TEST(LocalitySearchEquivalence, SameMatchesAsTheLineByLineSearch) {
    // Mixes bytes that fold into two letters with the plain spellings they fold to, and names that
    // differ in case or accent. Some literals are split because a hex escape takes in every hex
    // digit after it: "\xDF" followed directly by "e" would be read as one longer escape.
    const std::vector<std::string> words = {"Tsumeb",
                                            "Stra\xDF"
                                            "e",
                                            "Strasse",
                                            "\xC6r\xF8",
                                            "Aer",
                                            "caesium",
                                            "\xE6"
                                            "bler",
                                            "M\xE1pimi",
                                            "\xFF"
                                            "ork",
                                            "Yyork",
                                            "\x9F"
                                            "ork",
                                            "a",
                                            "e",
                                            "s",
                                            "ss",
                                            "se",
                                            "ae",
                                            "mine",
                                            "Mine",
                                            "MINE",
                                            "MINE\xE9mine",
                                            "\xC9tang",
                                            "etang",
                                            "S\xE3o",
                                            "Sao",
                                            "x",
                                            "?x",
                                            ",",
                                            ", ",
                                            "  "};
    // Reversal drops the byte after a comma whatever it is, so the separators put a space, an "x",
    // a byte that folds into two letters and nothing at all in that place.
    const std::vector<std::string> separators = {", ", ",", " ", ",x", " , ", "", ",\xE6"};
    // The fixed seed gives the same lines on each run with the same standard library, so a failure
    // can be repeated.
    std::mt19937 random(1234);
    auto pick = [&random](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
    };
    std::string bytes;
    for (int i = 0; i < 3000; ++i) {
        // One line in ten starts with "@", which upper-cases the next byte, and one in ten with a
        // backslash, which must be taken as the lead and not as the separator.
        const int lead = std::uniform_int_distribution<int>(0, 9)(random);
        bytes += lead == 0 ? '@' : (lead == 1 ? '\\' : ' ');
        if (std::uniform_int_distribution<int>(0, 4)(random) == 0) {
            bytes += '?';
        }
        const int parts = std::uniform_int_distribution<int>(1, 4)(random);
        for (int p = 0; p < parts; ++p) {
            if (p > 0) {
                bytes += pick(separators);
            }
            std::string word = pick(words);
            // About one word in sixteen gets a carriage return in its middle, which the line
            // reader removes, so the word must still be found.
            if (std::uniform_int_distribution<int>(0, 15)(random) == 0) {
                word.insert(word.size() / 2, "\r");
            }
            bytes += word;
        }
        if (std::uniform_int_distribution<int>(0, 9)(random) == 0) {
            bytes += ' ';
        }
        // About one line in twenty-one lacks the backslash between locality and mineral.
        if (std::uniform_int_distribution<int>(0, 20)(random) != 0) {
            bytes += '\\';
        }
        bytes += pick(words);
        bytes += std::uniform_int_distribution<int>(0, 3)(random) == 0 ? "\r\n" : "\n";
    }
    // Without a line feed this is no line, so neither search may return it.
    bytes += " Tsumeb\\unterminated";

    // Covers each kind of word in lower and upper case and with and without accents, texts that
    // span a comma, and texts of wildcards or single letters that leave a prefilter little or
    // nothing to look for.
    const std::vector<std::string> texts = {"tsumeb",
                                            "TSUMEB",
                                            "strasse",
                                            "STRA\xDF"
                                            "E",
                                            "stra",
                                            "sse",
                                            "aer",
                                            "\xE6r",
                                            "AER",
                                            "caesium",
                                            "aebler",
                                            "\xC6"
                                            "BLER",
                                            "york",
                                            "\xFF"
                                            "ork",
                                            "\x9F"
                                            "ORK",
                                            "yy",
                                            "sao",
                                            "S\xC3O",
                                            "etang",
                                            "\xC9TANG",
                                            "mine, tsumeb",
                                            "mine,tsumeb",
                                            ", mine",
                                            " mine",
                                            "mine ",
                                            "e, s",
                                            "a",
                                            "s",
                                            "ss",
                                            "e",
                                            "?",
                                            "*",
                                            "x*x",
                                            "m?ne",
                                            "*?",
                                            ", ",
                                            "r\xF8, ",
                                            "ae, ",
                                            "\xE6",
                                            "\xDF",
                                            "ork, y",
                                            "o, s",
                                            "eb, "};
    for (const std::string& text : texts) {
        RecordingMessages messages;
        ExpectSameMatches(SearchLocalitiesInBytes(text, bytes, messages),
                          ReferenceSearch(text, bytes), text);
        EXPECT_TRUE(messages.m_lstShown.empty());
    }
}

// Each row puts one thing the quick path has to allow for in the middle of the searched
// text, where a needle made carelessly would span it.
TEST(LocalitySearchEquivalence, CasesTheQuickPathMustLeaveToTheExactMatch) {
    // Two examples of the reversal rules behind the rows: "Mine,Xtsumeb" becomes "tsumeb, Mine",
    // losing the X, and in "A,,Tsumeb" the byte after the second comma is the T, so "sumeb" is
    // found and "tsumeb" is not.
    struct Case {
        const char* m_szLine;
        const char* m_szText;
        bool m_bMatch;
    } cases[] = {
        // Octal escapes where a letter follows: 337 is sharp s, 346 and 306 are ae and AE,
        // 377 is y with diaeresis and 237 its capital.
        {" x\337y\\M\n", "xssy", true}, // one byte folds into two
        {" xssy\\M\n", "x\337y", true},
        {" x\306y\\M\n", "XAEY", true},
        {" x\346y\\M\n", "x\306y", true},
        {" xaey\\M\n", "x\346y", true},
        {" Stra\337e\\M\n", "trasse", true},
        {"@\346bler\\M\n", "AEBLER", true}, // "@" upper-cases the next byte,
        {"@\377ork\\M\n", "\237ork", true}, // whose capital here has no fold
        {"@\377ork\\M\n", "york", false},
        {" \377ork\\M\n", "york", true},
        {"@tsumeb\\M\n", "Tsumeb", true},
        {" tsu\rmeb\\M\n", "tsumeb", true}, // a carriage return inside the line
        {" tsu\r\rmeb\\M\r\n", "tsumeb", true},
        {" Mine,Xtsumeb\\M\n", "tsumeb, mine", true}, // the byte after a comma is dropped
        {"#Tsumeb,Xx\\M\n", "x, tsumeb", true},
        {" Mine,Xtsumeb\\M\n", "xtsumeb", false},
        {" ,Xtsumeb\\M\n", "xtsumeb", true}, // a comma in first place is no separator
        {" A,,Tsumeb\\M\n", "tsumeb", false},
        {" A,,Tsumeb\\M\n", "sumeb", true},
        {" Tsumeb, \\M\n", "tsumeb", true},
        {" Mine,\346tsumeb\\M\n", "etsumeb", false}, // a dropped byte that folds into two
        {" Mine,\346tsumeb\\M\n", "tsumeb", true},
        {" M\346ne, Tsumeb\\M\n", "MAENE", true},
        {" M\346ne,,Tsumeb\\M\n", "tsumeb", false},
        {" Mine, Tsumeb\\M\n", " tsumeb", false},
        {" Mine, Tsumeb\\M\n", " mine", true},
        {" Mine, Otavi, Tsumeb\\M\n", "tsumeb, otavi, mine", true},
        {" Mine, Otavi, Tsumeb\\M\n", "mine, otavi", false},
        {" Mine \\M\n", "mine ", false}, // one final space is dropped
        {" Mine  \\M\n", "mine ", true},
        {" ?Tsumeb\\M\n", "?tsumeb", false}, // the mark is no part of the locality
        {" A?Tsumeb\\M\n", "?tsumeb", true},
        {"\\Tsumeb\\M\n", "tsumeb", true}, // a backslash as the lead
        {" Tsumeb\\M", "tsumeb", false},   // no line feed: no line
        {" Tsu\\meb\n", "tsumeb", false},  // the mineral is not searched
        {" Ts*meb\\M\n", "ts*meb", true},
        {" Tsumeb\\M\n", "ts*eb", true},
        {" Tsumeb\\M\n", "t?umeb", true},
    };
    for (const Case& c : cases) {
        RecordingMessages messages;
        const LocalityMatches got = SearchLocalitiesInBytes(c.m_szText, c.m_szLine, messages);
        ExpectSameMatches(got, ReferenceSearch(c.m_szText, c.m_szLine), c.m_szText);
        // Agreement with the reference is not enough, as both could be wrong in the same way. The
        // row states the answer itself, and one line can give at most one match.
        EXPECT_EQ(got.size(), c.m_bMatch ? 1u : 0u)
            << ::testing::PrintToString(std::string(c.m_szLine)) << " text " << c.m_szText;
    }
}

TEST_F(LocalitySearchTest, LinesAcrossReadBlocksAreFoundOnce) {
    // Enough short lines that read blocks end inside lines at many offsets.
    std::string bytes;
    // Builds about 2.5 MiB, roughly 100000 lines of some 25 bytes. The growing numbers change the
    // line length, so the lines do not keep step with a block size.
    for (int i = 0; bytes.size() < (5u << 20) / 2; ++i) {
        bytes += " Country, Place " + std::to_string(i) + (i % 7 == 0 ? " mine" : "") + "\\M\n";
    }
    m_db.AppendLocalityBytes(bytes);
    const auto matches = Search("mine");
    ExpectSameMatches(matches, ReferenceSearch("mine", bytes), "mine");
    // One line in seven holds the text, about 15000 in all. This loose lower bound keeps the
    // comparison from passing on two empty lists.
    EXPECT_GT(matches.size(), 10000u);
}

// Sorting by runs of lines must give exactly the order a stable sort of the whole keys gives,
// also where the keys of two localities interleave: the same locality but for case or
// accents, one locality that begins another and a dot, the same locality in two runs.
TEST(LocalitySortEquivalence, SameOrderAsAStableSortOfTheKeys) {
    // Chosen so that locality and mineral can be confused in the key: "Mt" with "Hood" gives
    // "Mt.Hood", which is also a locality here, and "Chile, Mina" with ".x" gives "Chile,
    // Mina..x", next to the keys of "Chile, Mina.". Sorting by locality first and mineral second
    // would go wrong on these.
    const std::vector<std::string> localities = {"Chile, Mina",
                                                 "CHILE, MINA",
                                                 "Chile, Mina.",
                                                 "Chile, Mina. Norte",
                                                 "Chile, Mina.Norte",
                                                 "Chile",
                                                 "Chile, Mina, Pit",
                                                 "Chile, Mina,",
                                                 "Mt",
                                                 "Mt. Hood",
                                                 "Mt.Hood",
                                                 "Mt.",
                                                 "M\xE9xico",
                                                 "Mexico",
                                                 "mexico",
                                                 "Mexico, Ojuela",
                                                 "",
                                                 ".",
                                                 "Mexico.Ojuela"};
    const std::vector<std::string> minerals = {"Adamite",
                                               "adamite",
                                               "\xC1"
                                               "damite",
                                               "Azurite",
                                               "",
                                               "A",
                                               "Hood",
                                               "Norte",
                                               ".x",
                                               "Ojuela"};
    std::mt19937 random(77);
    auto pick = [&random](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
    };
    for (int round = 0; round < 20; ++round) {
        std::string bytes;
        const int runs = std::uniform_int_distribution<int>(1, 60)(random);
        for (int r = 0; r < runs; ++r) {
            const std::string locality = pick(localities);
            // Several lines in a row under one locality form the runs that are sorted together.
            // The same locality may be picked again later, which splits it over separate runs.
            const int lines = std::uniform_int_distribution<int>(1, 6)(random);
            for (int l = 0; l < lines; ++l) {
                bytes += " " + locality + "\\" + pick(minerals) + "\n";
            }
        }
        RecordingMessages messages;
        // The star takes every line, including those with an empty locality, so the list holds
        // each generated key in file order.
        LocalityMatches matches = SearchLocalitiesInBytes("*", bytes, messages);
        std::vector<std::string> keys;
        for (size_t i = 0; i < matches.size(); ++i) {
            keys.push_back(matches[i].m_strSortKey);
        }
        // The expected order is made from the unsorted matches, so the keys must be copied out
        // before the matches are sorted.
        std::stable_sort(keys.begin(), keys.end(), AnsiLessNoCase);
        ASSERT_TRUE(SortLocalityMatches(matches, messages));
        std::vector<std::string> sorted;
        for (size_t i = 0; i < matches.size(); ++i) {
            sorted.push_back(matches[i].m_strSortKey);
        }
        // Compared exactly, so two keys equal but for case show up if their order is wrong. Keys
        // with the same bytes cannot be told apart here.
        ASSERT_EQ(sorted, keys) << "round " << round;
    }
}

TEST(LocalityPrefilterTest, NeedleLeavesOutWhatReversalAndFoldingCanChange) {
    // The needle must stand in every line that can match, so bytes that may come from elsewhere
    // are left out. "namibia" loses its last "a", because a single byte folding to "ae" could
    // supply it, and "strasse" loses its first "s", which could be the second half of a sharp s.
    // Commas, wildcards, "ae" and "ss" break the text. An empty needle means there is nothing to
    // look for in advance.
    struct Case {
        const char* m_szFolded;
        const char* m_szNeedle;
    } cases[] = {
        {"tsumeb", "tsumeb"},
        {"TSUMEB", "tsumeb"},
        {"mine, tsumeb", "tsumeb"},
        {"a?cd*e", "cd"},
        {"strasse", "tra"},
        {"caesium", "sium"},
        {"namibia", "namibi"},
        {" otavi", "otavi"},
        {"**??", ""},
        {"ss", ""},
        {"black forest", "black forest"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocalityPrefilter(c.m_szFolded).GetNeedle(), c.m_szNeedle) << c.m_szFolded;
    }
}

TEST(LocalityPrefilterTest, BlockMapAgreesWithTheByteMap) {
    const LocalityPrefilter prefilter("x");
    std::string raw;
    // Four rounds of 256 values, then 100 and 6 bytes, make 1130. That is no multiple of 16 or 32,
    // so the end is shorter than a block of either size.
    for (int round = 0; round < 4; ++round) {
        for (int c = 0; c < 256; ++c) {
            raw += static_cast<char>(c);
        }
    }
    raw += std::string(100, 'Q'); // whole ASCII blocks as well
    raw += "Tail-\xDF";
    std::string mapped(raw.size(), '\0');
    prefilter.Map(raw.data(), raw.size(), mapped.data());
    for (size_t i = 0; i < raw.size(); ++i) {
        EXPECT_EQ(mapped[i], prefilter.MapByte(raw[i])) << "byte " << i;
    }
    EXPECT_EQ(prefilter.MapByte('Y'), prefilter.MapByte('\xFF'));
    // The map may join what the exact match keeps apart: "@\377ork" does not match "york" although
    // 9F maps to "y". Such a line is looked at once more and then refused, whereas a byte kept
    // apart here could lose a match.
    EXPECT_EQ(prefilter.MapByte('\x9F'), 'y');
}

TEST_F(LocalitySearchTest, SortGroupsEachLocalityOrderedByMineral) {
    m_db.AddLocality("Namibia, Tsumeb", "Mimetite");
    m_db.AddLocality("Chile, Mina", "Atacamite");
    m_db.AddLocality("namibia, tsumeb", "Azurite");
    m_db.AddLocality("Namibia, Tsumeb", "azurite");
    m_db.AddLocality("Chile, Mina", "Atacamite", true);
    // Each of the five localities contains an "a", so the matches start in the order they were
    // added.
    auto matches = Search("a");
    ASSERT_EQ(matches.size(), 5u);
    ASSERT_TRUE(SortLocalityMatches(matches, m_messages));
    std::vector<std::string> keys;
    std::vector<bool> uncertain;
    for (size_t i = 0; i < matches.size(); ++i) {
        keys.push_back(matches[i].m_strSortKey);
        uncertain.push_back(matches.IsUncertain(i));
    }
    // Keys equal ignoring case keep their file order.
    EXPECT_EQ(keys, (std::vector<std::string>{"Chile, Mina.Atacamite", "Chile, Mina.Atacamite",
                                              "namibia, tsumeb.Azurite", "Namibia, Tsumeb.azurite",
                                              "Namibia, Tsumeb.Mimetite"}));
    // The mark moves with its match: the uncertain find was added last and ends up second, behind
    // the certain one with the same key.
    EXPECT_EQ(uncertain, (std::vector<bool>{false, true, false, false, false}));
    EXPECT_TRUE(m_messages.m_lstShown.empty());
}

// The matches go with a move; the list left behind is empty and takes matches of its own
// without writing into the room it gave away.
TEST(LocalityMatchesTest, AListMovedFromIsEmptyAndAddsApart) {
    // The two ways a list can be moved: assigned over one that already has contents, and
    // constructed afresh and then assigned on.
    for (const bool bAssign : {false, true}) {
        LocalityMatches source;
        source.Add("Chile, Mina", "Atacamite", false);
        LocalityMatches target;
        if (bAssign) {
            // This entry has to be gone after the assignment, which the size of one below
            // confirms.
            target.Add("Peru", "Azurite", true);
            target = std::move(source);
        } else {
            LocalityMatches moved(std::move(source));
            target = std::move(moved);
        }
        EXPECT_TRUE(source.empty()) << bAssign;
        // The byte counts are checked along with the size, as a list without entries could still
        // claim the text it gave away.
        EXPECT_EQ(source.MineralBytes() + source.KeptLocalityBytes(), 0u) << bAssign;
        source.Add("Namibia, Tsumeb", "Mimetite", false);
        ASSERT_EQ(source.size(), 1u) << bAssign;
        EXPECT_EQ(source[0].m_strSortKey, "Namibia, Tsumeb.Mimetite") << bAssign;
        // The target is read after the source has been filled again, so a write into a shared
        // buffer would be seen here.
        ASSERT_EQ(target.size(), 1u) << bAssign;
        EXPECT_EQ(target[0].m_strSortKey, "Chile, Mina.Atacamite") << bAssign;
    }
}

} // namespace

// The pattern each line meets has one "*" for each run the search text holds: a text of
// many stars matches what one star matches, without a pass over every star for every line.
TEST_F(LocalitySearchTest, RunsOfStarsInTheTextAreOneStar) {
    m_db.AddLocality("Tsumeb, Otavi, Namibia", "Azurite");
    m_db.AddLocality("Kombat, Otavi, Namibia", "Cuprite");
    const struct {
        // The search adds a star at each end of the text, and these join any stars already there:
        // "*ts**meb" becomes "*ts*meb*", "b?" becomes "*b?*", and a text of nothing but stars
        // becomes a single one.
        std::string m_strText;
        std::string m_strPattern;
    } cases[] = {
        {std::string(131000, '*'), "*"},
        {"*ts**meb", "*ts*meb*"},
        {"**", "*"},
        {"b?", "*b?*"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocalityScanner(c.m_strText).Pattern(), c.m_strPattern);
    }
    // Runs the long text through the whole search as well, where it has to find both lines just as
    // one star would.
    EXPECT_EQ(Search(std::string(131000, '*')).size(), 2u);
    EXPECT_EQ(Search("ts***meb").size(), 1u);
}
