/*
 * Tests how an entry is read from a data file, starting at a byte offset and ending at the next
 * line that begins with "@". Most cases put the text in a string stream, read it and compare the
 * compact description from DescribeEntry; others use real files, by stream or by name. Apart from
 * the lines returned, the tests check where the stream is left, because the next entry has to be
 * readable from there. The line at the offset is skipped and is not part of the result.
 */
#include "database/MineralEntryReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EntryDescription.h"
#include "FixtureDatabase.h"
#include "TempDir.h"
#include "database/DataLineReader.h"

namespace {

std::vector<std::string> DescribeText(const std::string& bytes, int32_t offset = 0) {
    std::istringstream in(bytes);
    return DescribeEntry(ReadMineralEntry(in, offset));
}

using Lines = std::vector<std::string>;

// The first character decides the kind of line. A heading without text is inline, while "#Formula
// " with its blank is not. "#localities:" and "#Localities: " are ordinary headings, as only the
// exact "#Localities:" opens a list of localities. Nothing after "@Dolomite" may appear.
TEST(MineralEntryReaderTest, ClassifiesEveryKindOfLine) {
    const std::string text = "@Calcite\n"
                             "#Formula:\n"
                             "\\CaCO^3\n"
                             "#CrystalSystem:\n"
                             "/Trigonal\n"
                             "#Occurrence:\n"
                             "/In veins\n"
                             "Free text with {\\i rtf}\n"
                             "\n"
                             "#\n"
                             "#Formula \n"
                             "#localities:\n"
                             "#Localities: \n"
                             "\\\n"
                             "/\n"
                             "@Dolomite\n"
                             "#Formula:\n";
    EXPECT_EQ(DescribeText(text),
              (Lines{"Hi:Formula:", "F:CaCO^3", "Hi:CrystalSystem:", "D:Trigonal",
                     "H:Occurrence:", "D:In veins", "T:Free text with {\\i rtf}",
                     "T:", "Hi:", "H:Formula ", "H:localities:", "H:Localities: ", "F:", "D:"}));
}

// The subject is looked up as a piece of one long text, with case and blanks counting. So
// "Crystal" and the empty subject match, and so does "a:CIM", which runs from the end of one
// subject into the next, while "Cleavage::" does not occur.
TEST(MineralEntryReaderTest, InlineSubjectsAreSubstringsOfTheInlineList) {
    struct Case {
        const char* m_pszSubject;
        bool m_bInline;
    };
    const Case cases[] = {
        {"Formula:", true},  {"Hardness:", true}, {"Cleavage:", true},   {"Crystal", true},
        {"CIM", true},       {"", true},          {"a:CIM", true},       {"Occurrence:", false},
        {"Formula ", false}, {"formula:", false}, {"Cleavage::", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsInlineSubject(c.m_pszSubject), c.m_bInline) << c.m_pszSubject;
    }
}

// Inside the list a "/" line starts a locality, and other lines with text become comments of the
// latest one, with their "#" or "\" kept. Before the first locality there is nothing to attach a
// comment to, so the early one is dropped. Only an "@" line ends the list.
TEST(MineralEntryReaderTest, LocalitiesTakeCommentsInOrderAndIgnoreEmptyAndEarlyLines) {
    const std::string text = "@Galena\n"
                             "#Localities:\n"
                             "early comment, ignored\n"
                             "\n"
                             "/Mine A, Valley, Country\n"
                             "first comment\n"
                             "\n"
                             "#Not a heading\n"
                             "\\not a formula\n"
                             "/Mine B, Country\n"
                             "/Mine C, Country\n"
                             "only comment\n"
                             "@Next\n"
                             "/Not ours\n";
    EXPECT_EQ(
        DescribeText(text),
        (Lines{"L:", "/Mine A, Valley, Country", "  first comment", "  #Not a heading",
               "  \\not a formula", "/Mine B, Country", "/Mine C, Country", "  only comment"}));
}

TEST(MineralEntryReaderTest, EmptyLocalitiesSubjectIsStillReported) {
    EXPECT_EQ(DescribeText("@A\n#Hardness:\n/3\n#Localities:\njust a note\n@B\n"),
              (Lines{"Hi:Hardness:", "D:3", "L:"}));
}

TEST(MineralEntryReaderTest, EntryEndsAtTheNextEntryLineOrTheLastLineFeed) {
    struct Case {
        const char* m_pszName;
        std::string m_strText;
        int32_t m_nOffset;
        Lines m_lstExpected;
    };
    // Offsets count bytes: "@A\n/a\n" has 6, so offset 6 is the line "@B" and offset 3 the first
    // line after "@A". That line is skipped unseen, which is why "/a1" is absent below. Text after
    // the last line feed is dropped, and an offset outside the file gives an entry without lines.
    const Case cases[] = {
        {"followed by an entry", "@A\n@B\n#Formula:\n", 0, {}},
        {"last entry, no final LF", "@A\n#Formula:\n/x\ntail", 0, {"Hi:Formula:", "D:x"}},
        {"last entry, final LF", "@A\n/x\n", 0, {"D:x"}},
        {"localities, no final LF", "@A\n#Localities:\n/One\nc1\n/Two", 0, {"L:", "/One", "  c1"}},
        {"offset into the middle", "@A\n/a\n@B\n/b\n", 6, {"D:b"}},
        {"offset not at an entry line", "@A\n/a1\n/a2\n/a3\n", 3, {"D:a2", "D:a3"}},
        {"offset at the end", "@A\n/a\n", 6, {}},
        {"offset past the end", "@A\n/a\n", 1000, {}},
        {"negative offset", "@A\n/a\n", -1, {}},
        {"only the entry line", "@A", 0, {}},
        {"empty file", "", 0, {}},
        {"lower-case entry line", "@A\n/a\n@b\n/b\n", 0, {"D:a"}},
        {"CR LF file",
         "@A\r\n#Formula:\r\n\\SiO^2\r\n\r\n@B\r\n",
         0,
         {"Hi:Formula:", "F:SiO^2", "T:"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DescribeText(c.m_strText, c.m_nOffset), c.m_lstExpected) << c.m_pszName;
    }
}

TEST(MineralEntryReaderTest, LeavesTheStreamAtTheNextEntryLine) {
    // The next entry line may begin with carriage returns, which the line reader drops.
    for (const std::string next : {"@Bcd\n", "\r@Bcd\n", "\r\r@bcd\r\n"}) {
        // The two bodies take the two ways of reading, ordinary lines and a localities list. Each
        // has a carriage return at the start of a line that does not end the entry.
        for (const std::string body : {"/a\n\rx\n", "#Localities:\n/x\n\rc\n"}) {
            const std::string text = "@A\n" + body + next + "/b\n";
            std::istringstream in(text);
            const MineralEntry entry = ReadMineralEntry(in, 0);
            // A localities list is one line of the entry however long it is; the other body gives
            // a data line and a text line.
            EXPECT_EQ(entry.m_lstLines.size(), body[0] == '#' ? 1u : 2u) << body;
            // The 3 is the length of "@A\n". For the body "/a\n\rx\n", 6 bytes long, the stream
            // must stand at 9, before any carriage returns of the next entry line.
            EXPECT_EQ(static_cast<size_t>(in.tellg()), 3 + body.size()) << body;
            std::string rest;
            ReadDataLine(in, rest);
            // Carriage returns are dropped and the letter after "@" is raised, so the three
            // spellings read the same.
            EXPECT_EQ(rest, "@Bcd");
        }
    }
}

// The real path: a data file larger than the stream's buffer, a localities list of
// thousands of lines, then the next entry, whose line must be found again by position.
TEST(MineralEntryReaderTest, LargeEntryInAFileEndsAtTheNextEntryLine) {
    std::string body = "#Formula:\n\\SiO^2\n#Localities:\n";
    for (int i = 0; i < 5000; ++i) {
        body += "/Mine " + std::to_string(i) + ", Country\r\n";
        if (i % 3 == 0) {
            body += "comment " + std::to_string(i) + "\r\n";
        }
    }
    TempDir dir;
    FixtureDatabase db(dir);
    db.AddMineral("Quartz", body);
    const int32_t next = db.AddMineral("Rutile", "/r\n");
    // Binary mode keeps stream positions equal to byte offsets; with line-end translation they
    // could differ from the offset returned by AddMineral.
    std::ifstream in(dir.Path() / FixtureDatabase::kDefaultDataFile, std::ios::binary);
    const MineralEntry entry = ReadMineralEntry(in, 0);
    const std::vector<EntryLine>& lines = entry.m_lstLines;
    // The three lines are the formula heading, the formula and the whole localities list.
    ASSERT_EQ(lines.size(), 3u);
    ASSERT_EQ(lines[2].m_lstLocalities.size(), 5000u);
    EXPECT_EQ(lines[2].m_lstLocalities[4999].m_strName, "Mine 4999, Country");
    // Comments follow numbers divisible by 3: 4998 is 3 times 1666 and has one, 4999 has none. A
    // comment given to the wrong neighbour would show here.
    EXPECT_TRUE(lines[2].m_lstLocalities[4999].m_lstComments.empty());
    ASSERT_EQ(lines[2].m_lstLocalities[4998].m_lstComments.size(), 1u);
    EXPECT_EQ(lines[2].m_lstLocalities[4998].m_lstComments[0], "comment 4998");
    EXPECT_EQ(in.tellg(), std::streampos(next));
    std::string rest;
    EXPECT_TRUE(ReadDataLine(in, rest));
    EXPECT_EQ(rest, "@Rutile");
}

// The bytes are read in growing pieces, the first of 64 KiB; the next entry line is found
// wherever a piece ends: before it, inside its carriage returns, its "@" or its name.
TEST(MineralEntryReaderTest, TheNextEntryLineIsFoundWhereverAReadEnds) {
    constexpr size_t kFirstRead = 64 * 1024;
    const std::string next = "\r\r@Rutile\r\n";
    // The next entry line has 11 bytes, so the counts 0 to 12 move the end of the first read from
    // just before it to one byte past it.
    for (size_t before = 0; before <= next.size() + 1; ++before) {
        std::string text = "@Quartz\n#Localities:\n";
        // The filler line takes fill bytes: "/", fill - 2 letters and the line feed. The next
        // entry line then starts at 65536 - before, so that exactly this many of its bytes fall
        // into the first read.
        const size_t fill = kFirstRead - before - text.size();
        text += "/" + std::string(fill - 2, 'm') + "\n";
        const size_t closing = text.size();
        text += next + "/r\n";
        std::istringstream in(text);
        const MineralEntry entry = ReadMineralEntry(in, 0);
        ASSERT_EQ(entry.m_lstLines.size(), 1u) << before;
        EXPECT_EQ(entry.m_lstLines[0].m_lstLocalities.size(), 1u) << before;
        EXPECT_EQ(static_cast<size_t>(in.tellg()), closing) << before;
    }
}

TEST(MineralEntryReaderTest, LongLinesAreKeptWhole) {
    const std::string value(5000, 'v');
    EXPECT_EQ(DescribeText("@A\n/" + value + "\n"), Lines{"D:" + value});
}

TEST(MineralEntryReaderTest, ReadsTheFileNamedByTheEntry) {
    TempDir dir;
    FixtureDatabase db(dir);
    db.AddMineral("Albite", "#Formula:\n\\NaAlSi^3O^8\n");
    const int32_t offset = db.AddMineral("Beryl", "#Colour:\n/Green\n", true, "b/beryl.dat");
    // The folder is changed after the files are written, because the names handed to the reader
    // are relative to it.
    const ScopedCurrentDir cd(dir.Path());

    const MineralEntry beryl = ReadMineralEntry(std::string("b/beryl.dat"), offset);
    EXPECT_EQ(beryl.m_nResult, EntryReadResult::Read);
    EXPECT_EQ(DescribeEntry(beryl), (Lines{"Hi:Colour:", "D:Green"}));

    const MineralEntry albite = ReadMineralEntry(std::string(FixtureDatabase::kDefaultDataFile), 0);
    EXPECT_EQ(DescribeEntry(albite), (Lines{"Hi:Formula:", "F:NaAlSi^3O^8"}));

    for (const char* name : {"nowhere.dat", "b", ""}) { // "b" is a folder
        const MineralEntry missing = ReadMineralEntry(std::string(name), 0);
        // A missing file, a folder and an empty name give the same result, so a caller can tell
        // these from an entry that merely has no lines.
        EXPECT_EQ(missing.m_nResult, EntryReadResult::CannotOpen) << name;
        EXPECT_TRUE(missing.m_lstLines.empty());
    }

    // A file that opens but holds nothing at the offset is read, not missing.
    const MineralEntry past = ReadMineralEntry(std::string("b/beryl.dat"), 99999);
    EXPECT_EQ(past.m_nResult, EntryReadResult::Read);
    EXPECT_TRUE(past.m_lstLines.empty());
}

} // namespace
