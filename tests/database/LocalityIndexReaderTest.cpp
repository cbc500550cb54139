/*
 * Tests how a line of the locality index is split and how the reader walks through such lines.
 * ParseLocalityLine is checked by itself first; then the reader is run over a stream held in
 * memory and over global.loc in the current folder. Next can fill either a line with its own
 * strings or one made of views, and the same input is read both ways. A reader that is not open,
 * or has reached the end, returns false from Next.
 */
#include "database/LocalityIndexReader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "FixtureDatabase.h"
#include "TempDir.h"

namespace {

TEST(LocalityLineTest, SplitsLeadMarkLocalityAndMineral) {
    struct Case {
        std::string m_strLine;
        bool m_bParsed;
        bool m_bUncertain;
        const char* m_pszLocality;
        const char* m_pszRaw;
        const char* m_pszMineral;
    };
    // The first character is dropped whatever it is, and a "?" counts as the mark of doubt only
    // directly after it. The mark is cut from the locality but stays in the raw text: "x?Country,
    // Mine" gives "Country, Mine" and "?Country, Mine". The first backslash from the second
    // character on separates, so later ones belong to the mineral, as in "B\C".
    const Case cases[] = {
        {" Country, Mine\\Quartz", true, false, "Country, Mine", "Country, Mine", "Quartz"},
        {"x?Country, Mine\\Quartz", true, true, "Country, Mine", "?Country, Mine", "Quartz"},
        {" Country?\\Quartz", true, false, "Country?", "Country?", "Quartz"},
        {"  ?Country\\Quartz", true, false, " ?Country", " ?Country", "Quartz"},
        {"??\\Quartz", true, true, "", "?", "Quartz"},
        {" Place\\", true, false, "Place", "Place", ""},
        {" \\", true, false, "", "", ""},
        {" A\\B\\C", true, false, "A", "A", "B\\C"},
        {"\\A\\B", true, false, "A", "A", "B"}, // the lead character is never the separator
        {"\\\\B", true, false, "", "", "B"},
        {" no backslash", false, false, "", "", ""},
        {"\\", false, false, "", "", ""},
        {"", false, false, "", "", ""},
    };
    for (const Case& c : cases) {
        LocalityLine line;
        ASSERT_EQ(ParseLocalityLine(c.m_strLine, line), c.m_bParsed) << c.m_strLine;
        // After a failed parse the contents of the line are not checked.
        if (c.m_bParsed) {
            EXPECT_EQ(line.m_bUncertain, c.m_bUncertain) << c.m_strLine;
            EXPECT_EQ(line.m_strLocality, c.m_pszLocality) << c.m_strLine;
            EXPECT_EQ(line.m_strRaw, c.m_pszRaw) << c.m_strLine;
            EXPECT_EQ(line.m_strMineral, c.m_pszMineral) << c.m_strLine;
        }
    }
}

std::vector<std::string> Minerals(LocalityIndexReader& reader) {
    std::vector<std::string> out;
    LocalityLine line;
    while (reader.Next(line)) {
        out.push_back(line.m_strLocality + "|" + line.m_strMineral);
    }
    return out;
}

// The same through the views, each line's parts taken before the next is read.
std::vector<std::string> MineralsThroughViews(LocalityIndexReader& reader) {
    std::vector<std::string> out;
    LocalityLineParts line;
    while (reader.Next(line)) {
        // The raw text keeps the mark, so it must begin with "?" exactly when the line is
        // uncertain; substr also copes with an empty raw text.
        EXPECT_EQ(line.m_bUncertain, line.m_strRaw.substr(0, 1) == "?");
        out.push_back(std::string(line.m_strLocality) + "|" + std::string(line.m_strMineral));
    }
    return out;
}

TEST(LocalityIndexReaderTest, SkipsLinesWithoutBackslashAndDropsTheUnterminatedLast) {
    for (auto read : {Minerals, MineralsThroughViews}) {
        // Each way of reading gets its own stream, since the first one uses its stream up. "
        // D\Lost" has a separator but no line feed, so it must not appear in the result.
        std::istringstream in(" A, B\\Quartz\r\n"
                              "no separator here\n"
                              "\n"
                              " " +
                              std::string(1000, 'x') +
                              "\\Long\n"
                              " C\\Calcite\n"
                              " E\rF\\Gold\r\r\n" // every carriage return goes
                              "@e, X\\Silver\n"   // a line beginning with "@" has its second
                                                  // character upper-cased
                              " " +
                              std::string(200000, 'y') + // longer than a block of the reader
                              "\\Longer\n"
                              " D\\Lost");
        LocalityIndexReader reader(in);
        EXPECT_EQ(read(reader),
                  (std::vector<std::string>{"A, B|Quartz", std::string(1000, 'x') + "|Long",
                                            "C|Calcite", "EF|Gold", "E, X|Silver",
                                            std::string(200000, 'y') + "|Longer"}));
        LocalityLine line;
        EXPECT_FALSE(reader.Next(line));
    }
}

TEST(LocalityIndexReaderTest, OpensGlobalLocFromTheCurrentFolder) {
    TempDir dir;
    const ScopedCurrentDir cd(dir.Path());
    LocalityIndexReader reader;
    // No file exists yet, so Open fails, and Next on the unopened reader must return false; the
    // same reader is then opened successfully below.
    EXPECT_FALSE(reader.Open());
    LocalityLine line;
    EXPECT_FALSE(reader.Next(line));

    FixtureDatabase db(dir);
    db.AddLocality("Namibia, Tsumeb", "Azurite");
    db.AddLocality("Namibia, Tsumeb", "Cuprite", true, '*');
    ASSERT_TRUE(reader.Open());
    ASSERT_TRUE(reader.Next(line));
    EXPECT_FALSE(line.m_bUncertain);
    ASSERT_TRUE(reader.Next(line));
    EXPECT_TRUE(line.m_bUncertain);
    // The locality equals that of the first line although this one is uncertain; only the raw text
    // shows the mark.
    EXPECT_EQ(line.m_strLocality, "Namibia, Tsumeb");
    EXPECT_EQ(line.m_strRaw, "?Namibia, Tsumeb");
    EXPECT_EQ(line.m_strMineral, "Cuprite");
    EXPECT_FALSE(reader.Next(line));
    // Reading again starts from the top.
    ASSERT_TRUE(reader.Open());
    // The reader stood at the end of the file, so getting both lines again shows that Open went
    // back to the start.
    EXPECT_EQ(Minerals(reader).size(), 2u);
}

TEST(LocalityIndexReaderTest, AFolderNamedGlobalLocCannotBeOpened) {
    TempDir dir;
    // Writing a file below global.loc makes global.loc itself a folder. On some systems a file
    // stream opens a folder and fails only when reading, so Open has to report the failure itself.
    dir.WriteFile("global.loc/inside", " A\\B\n");
    const ScopedCurrentDir cd(dir.Path());
    LocalityIndexReader reader;
    EXPECT_FALSE(reader.Open());
    LocalityLine line;
    EXPECT_FALSE(reader.Next(line));
}

} // namespace
