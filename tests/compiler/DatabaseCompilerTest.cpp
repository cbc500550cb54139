/*
 * Builds a mineral database from a small text source in a temporary folder, then reads the output
 * back through the program's own readers and compares it with expected lists. The fixture builds
 * once before each of its tests, so those start from a finished database in out and may damage or
 * rebuild it. The other tests make their own folders, to show which sources and output folders are
 * refused and that line ends do not change the result. Source text is UTF-8, while names and texts
 * read back are compared as Windows-1252 bytes.
 */
#include "compiler/DatabaseBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "EntryDescription.h"
#include "TempDir.h"
#include "compiler/DatabaseDiagnostics.h"
#include "database/LocalityIndexReader.h"
#include "database/MineralEntryReader.h"
#include "database/MineralIndex.h"

namespace {

// A tiny source: species with a caret formula and one with charges, a name with an accent,
// one with a Greek letter, one that folding cannot find under S unless transliterated,
// varieties, synonyms (one of a synonym), a group name merged into a locality-only entry.
constexpr std::string_view kMineralsC =
    "# comment line\n"
    "Name: Calcite\n"
    "Status: species\n"
    "Formula: CaCO_3_\n"
    "CrystalSystem: Trigonal\n"
    "Hardness: 3\n"
    "Cleavage: Perfect on {1011}\n"
    "Parting: On {0001}\n"
    "Fracture: Conchoidal\n"
    "IMAStatus: questionable\n"
    "Sources: Hardness mindat, Parting wikipedia\n"
    "Note: Fizzes in cold dilute acid\n"
    "Localities:\n"
    "  Ojuela Mine, Mapimí, Durango, Mexico\n"
    "  ? Creek Quarry (North Pit; South Pit), Somerset, England, UK\n"
    "    > seen once\n"
    "\n"
    "Name: Copiapite\n"
    "Status: species\n"
    "Formula: Fe^2+^Fe^3+^_4_(SO_4_)_6_(OH)_2_·20H_2_O\n"
    "Group: Copiapite, Tetrahedrite-copiapite\n"
    "Localities:\n"
    "  Ojuela Mine, Mapimí, Durango, Mexico\n";

// The names try the spelling rules: ö stays as one Windows-1252 byte, Š is written S, β is spelled
// beta, and 2-Ethylite starts with no letter. Tetrahedrite has just a status and a locality, so
// the group row in kVarieties finds an entry to join.
constexpr std::string_view kMineralsOther = "Name: Römerite\n"
                                            "Status: species\n"
                                            "Formula: Fe_3_(SO_4_)_4_·14H_2_O\n"
                                            "\n"
                                            "Name: Šreinite\n"
                                            "Status: species\n"
                                            "\n"
                                            "Name: Uranophane-β\n"
                                            "Status: species\n"
                                            "\n"
                                            "Name: 2-Ethylite\n"
                                            "Status: unlisted\n"
                                            "\n"
                                            "Name: Tetrahedrite\n"
                                            "Status: unlisted\n"
                                            "Localities:\n"
                                            "  Herja Mine, Maramures, Romania\n";

constexpr std::string_view kVarieties = "name\tkind\tspecies\tnote\n"
                                        "Iceland spar\tvariety\tcalcite\tclear, doubly refracting\n"
                                        "Kalkspat\tsynonym\tCalcite\tGerman\n"
                                        "Calcspar\tsynonym\tKalkspat\t\n"
                                        "Tetrahedrite\tgroup\tCalcite\tseries name\n";

constexpr std::string_view kTips = "; the runtime's own comment\n"
                                   "# a source comment\n"
                                   "\n"
                                   "Press F2 and type Römerite.\n";

constexpr std::string_view kIntroduction = "{\\rtf1\\ansi Hello\\par}";

void WriteSource(const TempDir& dir) {
    dir.WriteFile("src/minerals/c.txt", kMineralsC);
    dir.WriteFile("src/minerals/other.txt", kMineralsOther);
    dir.WriteFile("src/varieties.tsv", kVarieties);
    dir.WriteFile("src/tips.txt", kTips);
    dir.WriteFile("src/articles/Introduction.rtf", kIntroduction);
    dir.WriteFile("src/articles/Streak.rtf", "{\\rtf1 Streak}");
}

// The header and the depfile lie beside out, not in it, so FilesOf sees the database alone. The
// depfile holds paths of its own temporary folder and would make equal databases look different.
DatabaseBuildOptions Options(const TempDir& dir) {
    DatabaseBuildOptions options;
    options.m_pathSource = dir.Path() / "src";
    options.m_pathOut = dir.Path() / "out";
    options.m_pathCountsHeader = dir.Path() / "gen" / "ShippedDatabaseCounts.h";
    options.m_pathDepfile = dir.Path() / "db.d";
    options.m_pathDepfileTarget = dir.Path() / "db.stamp";
    return options;
}

std::string Messages(const DatabaseDiagnostics& diag) {
    std::string text;
    for (const std::string& e : diag.GetErrors()) {
        text += e + "\n";
    }
    return text;
}

// GoogleTest makes a new fixture object for each test, so each gets its own folder and build, and
// what one test deletes cannot reach the next. The ASSERT in SetUp keeps a test body from running
// on a failed build. Tests that build again use a fresh DatabaseDiagnostics, so old messages
// cannot mix with new ones.
class DatabaseCompilerTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteSource(m_dir);
        ASSERT_TRUE(BuildDatabase(Options(m_dir), m_diag, m_counts)) << Messages(m_diag);
    }

    TempDir m_dir;
    DatabaseDiagnostics m_diag;
    DatabaseCounts m_counts;
};

TEST_F(DatabaseCompilerTest, IndexFindsEveryNameThroughTheRuntimeReader) {
    // The readers open the index and the data files by bare name, so the current folder has to be
    // out before Reload.
    ScopedCurrentDir cwd(m_dir.Path() / "out");
    MineralIndex index;
    ASSERT_TRUE(index.Reload(nullptr));
    // Seven names come from the two mineral files and three from the rows for Iceland spar,
    // Kalkspat and Calcspar. The Tetrahedrite row joins an existing entry, so the sum is 10 and
    // not 11.
    EXPECT_EQ(index.GetCount(), 10);

    // Accents and case fold; letters the folding keeps are written plain in names.
    ASSERT_NE(index.Find("romerite"), nullptr);
    EXPECT_EQ(index.Find("romerite")->GetName(), "R\xF6merite");
    ASSERT_NE(index.Find("SREINITE"), nullptr);
    ASSERT_NE(index.Find("Uranophane-beta"), nullptr);
    EXPECT_TRUE(index.Find("Calcite")->IsAccepted());
    EXPECT_FALSE(index.Find("Iceland spar")->IsAccepted());

    // A synonym of a synonym stands for the species itself.
    const IndexEntry* calcspar = index.Find("calcspar");
    ASSERT_NE(calcspar, nullptr);
    EXPECT_TRUE(calcspar->IsSynonym());
    // For a synonym the reference is a name to look up next; for an entry with text of its own it
    // is a data file, such as c.dat in the next test. Code that opens the reference as a file has
    // to check IsSynonym first.
    EXPECT_EQ(calcspar->GetRef(), "Calcite");

    // The name starting with a digit comes first, where it steals no letter's slot.
    EXPECT_EQ(index.GetFirst()->GetName(), "2-Ethylite");
    for (const char letter : std::string("cikrstu")) {
        ASSERT_NE(index.GetLetterStart(letter), nullptr) << letter;
        EXPECT_EQ(MineralIndex::LetterKey(index.GetLetterStart(letter)->GetName()), letter);
    }

    // The three kinds add up to the entries: 5 with Status: species, 2 synonym rows, and 3 that
    // are neither, namely Iceland spar, 2-Ethylite and Tetrahedrite.
    EXPECT_EQ(m_counts.m_nSpecies, 5);
    EXPECT_EQ(m_counts.m_nSynonyms, 2);
    EXPECT_EQ(m_counts.m_nVarieties, 3);
    EXPECT_EQ(m_counts.m_nEntries, 10);
}

TEST_F(DatabaseCompilerTest, EntriesReadBackAsTheReportSeesThem) {
    ScopedCurrentDir cwd(m_dir.Path() / "out");
    MineralIndex index;
    ASSERT_TRUE(index.Reload(nullptr));

    const IndexEntry* calcite = index.Find("Calcite");
    EXPECT_EQ(calcite->GetRef(), "c.dat");
    // Labels can differ from the source keys: IMAStatus is shown as IMA status and Note as Notes,
    // while the Status: and Sources: lines of this species do not appear. Braces come back with a
    // backslash, since a bare brace would open a rich-text group. The ? before Creek Quarry
    // becomes a line of its own below the locality, ahead of the > remark. CaCO_3_ fits the caret
    // form and so gives an F: line.
    const std::vector<std::string> expected = {
        "Hi:Formula:",
        "F:CaCO^3",
        "Hi:CrystalSystem:",
        "D:Trigonal",
        "Hi:Hardness:",
        "D:3",
        "Hi:Cleavage:",
        "D:Perfect on \\{1011\\}",
        "H:Parting:",
        "D:On \\{0001\\}",
        "H:Fracture:",
        "D:Conchoidal",
        "H:IMA status:",
        "D:questionable",
        "H:Notes:",
        "T:Fizzes in cold dilute acid",
        "L:",
        "/Ojuela Mine, Mapim\xED, Durango, Mexico",
        "/Creek Quarry (North Pit; South Pit), Somerset, England, UK",
        "  (occurrence uncertain)",
        "  seen once",
    };
    EXPECT_EQ(DescribeEntry(ReadMineralEntry(std::string(calcite->GetRef()), calcite->GetOffset())),
              expected);

    // Charges cannot be caret subscripts: the formula becomes a rich-text data line.
    const IndexEntry* copiapite = index.Find("Copiapite");
    // The lowered 4 follows the raised 3+ directly, which carets cannot show, so this is a D: line
    // with super and sub groups. The literal is cut after \xB7 because a hex escape takes in every
    // hex digit that follows, and the 2 and 0 of 20H would become part of it.
    const std::vector<std::string> formula = {
        "Hi:Formula:",
        "D:Fe{\\super 2+}Fe{\\super 3+}{\\sub 4}(SO{\\sub 4}){\\sub 6}(OH){\\sub 2}\xB7"
        "20H{\\sub 2}O",
        "H:Group:",
        "D:Copiapite, Tetrahedrite-copiapite",
        "L:",
        "/Ojuela Mine, Mapim\xED, Durango, Mexico",
    };
    EXPECT_EQ(
        DescribeEntry(ReadMineralEntry(std::string(copiapite->GetRef()), copiapite->GetOffset())),
        formula);

    const IndexEntry* spar = index.Find("Iceland spar");
    // The row says calcite, yet the entry shows Calcite: the species takes the spelling of the
    // entry it was resolved to. Without localities there is no L: line.
    const std::vector<std::string> variety = {
        "H:Status:", "D:Variety", "H:Variety of:",
        "D:Calcite", "H:Notes:",  "T:clear, doubly refracting",
    };
    EXPECT_EQ(DescribeEntry(ReadMineralEntry(std::string(spar->GetRef()), spar->GetOffset())),
              variety);

    // The group row adds to the entry the locality records made; the species of the group
    // (or of a subgroup) follow, one a line.
    const IndexEntry* group = index.Find("Tetrahedrite");
    // The group row gives the status, the species under See: and the note, and its status replaces
    // the record's own unlisted. The record in other.txt gives the locality. Copiapite is a member
    // because its Group: line names Tetrahedrite-copiapite.
    const std::vector<std::string> merged = {
        "H:Status:",  "D:Group name",
        "H:See:",     "D:Calcite",
        "H:Notes:",   "T:series name",
        "H:Members:", "D:Copiapite",
        "L:",         "/Herja Mine, Maramures, Romania",
    };
    EXPECT_EQ(DescribeEntry(ReadMineralEntry(std::string(group->GetRef()), group->GetOffset())),
              merged);
}

// Ojuela Mine, Mapimí, Durango, Mexico is turned round to start with Mexico, so sorting brings the
// places of one country together. A locality shared by two minerals gives two lines but counts
// once: 4 lines, 3 localities.
TEST_F(DatabaseCompilerTest, LocalityIndexRunsGeneralToParticularAndMarksUncertainty) {
    ScopedCurrentDir cwd(m_dir.Path() / "out");
    LocalityIndexReader reader;
    ASSERT_TRUE(reader.Open());
    std::vector<std::string> lines;
    LocalityLine line;
    while (reader.Next(line)) {
        lines.push_back((line.m_bUncertain ? "?" : "") + line.m_strLocality + " | " +
                        line.m_strMineral);
    }
    // The semicolon inside Creek Quarry's brackets keeps it one part when the text is split at
    // commas and reversed. Uncertainty is a flag of the line and does not affect the order: a
    // leading ? would sort ahead of Mexico, but the line stands last, under UK. The remark "seen
    // once" does not reach this index.
    const std::vector<std::string> expected = {
        "Mexico, Durango, Mapim\xED, Ojuela Mine | Calcite",
        "Mexico, Durango, Mapim\xED, Ojuela Mine | Copiapite",
        "Romania, Maramures, Herja Mine | Tetrahedrite",
        "?UK, England, Somerset, Creek Quarry (North Pit; South Pit) | Calcite",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(m_counts.m_nLocalityLines, 4);
    EXPECT_EQ(m_counts.m_nLocalities, 3);
}

TEST_F(DatabaseCompilerTest, TipsArticlesHeaderAndDependenciesAreWritten) {
    const std::filesystem::path out = m_dir.Path() / "out";
    EXPECT_EQ(ReadFileBytes(out / "tips.txt"), "Press F2 and type R\xF6merite.\n");
    EXPECT_EQ(ReadFileBytes(out / "Articles" / "Introduction.rtf"), kIntroduction);
    EXPECT_EQ(m_counts.m_nArticles, 2);

    const std::string header = ReadFileBytes(m_dir.Path() / "gen" / "ShippedDatabaseCounts.h");
    EXPECT_NE(header.find("inline constexpr int kShippedNumberOfIMAEntries = 5;"),
              std::string::npos);
    EXPECT_NE(header.find("inline constexpr int kShippedNumberOfSynonyms = 2;"), std::string::npos);
    EXPECT_NE(header.find("inline constexpr int kShippedNumberOfLocalities = 3;"),
              std::string::npos);

    const std::string depfile = ReadFileBytes(m_dir.Path() / "db.d");
    // rfind from position 0 can match only at the start, so the depfile has to open with the
    // target and a colon, the form of a make rule.
    EXPECT_EQ(depfile.rfind((m_dir.Path() / "db.stamp").string() + ":", 0), 0u);
    EXPECT_NE(depfile.find("minerals/other.txt"), std::string::npos);
    EXPECT_NE(depfile.find("articles/Streak.rtf"), std::string::npos);
}

TEST_F(DatabaseCompilerTest, RebuildRemovesWhatTheSourceDroppedAndKeepsOtherFiles) {
    const std::filesystem::path out = m_dir.Path() / "out";
    // SetUp has already built here, so the next build runs into a folder that holds a database.
    // Streak.rtf was written by that first build and is unchanged, so it may go; this file was put
    // there afterwards and is in no list, so it stays.
    m_dir.WriteFile("out/My notes.rtf", "mine");
    std::filesystem::remove(m_dir.Path() / "src" / "articles" / "Streak.rtf");
    DatabaseDiagnostics diag;
    ASSERT_TRUE(BuildDatabase(Options(m_dir), diag, m_counts)) << Messages(diag);
    EXPECT_FALSE(std::filesystem::exists(out / "Articles" / "Streak.rtf"));
    EXPECT_TRUE(std::filesystem::exists(out / "Articles" / "Introduction.rtf"));
    EXPECT_TRUE(std::filesystem::exists(out / "My notes.rtf"));
}

// The list of written files keeps each one's hash: a name added to it by hand, or a file
// changed since it was written, is not removed but named, and the old database stays.
TEST_F(DatabaseCompilerTest, RemovesOnlyFilesAsItWroteThem) {
    const std::filesystem::path out = m_dir.Path() / "out";
    const std::string before = ReadFileBytes(out / "winorv32.idx");
    const std::string manifest = ReadFileBytes(out / ".build-db-files");
    struct Case {
        const char* m_pszWhat;
        std::string m_strManifest;
        const char* m_pszFile;
    };
    // A line of the list is a hash, a tab and a file name. The first case adds a name with no
    // hash, and the second a hash that does not fit the content. The third leaves the list alone
    // but overwrites Streak.rtf, so its recorded hash no longer fits. Each time the build meets a
    // file it would have to remove but cannot show to be its own.
    const Case cases[] = {
        {"a name added by hand", manifest + "notes.txt\n", "notes.txt"},
        {"a hash of another content", manifest + "0123456789abcdef\tnotes.txt\n", "notes.txt"},
        {"a file changed since", manifest, "Articles/Streak.rtf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_pszWhat);
        WriteSource(m_dir);
        m_dir.WriteFile("out/.build-db-files", c.m_strManifest);
        m_dir.WriteFile(std::string("out/") + c.m_pszFile, "the user's own words");
        std::filesystem::remove(m_dir.Path() / "src" / "articles" / "Streak.rtf");
        DatabaseDiagnostics diag;
        EXPECT_FALSE(BuildDatabase(Options(m_dir), diag, m_counts));
        EXPECT_NE(Messages(diag).find((out / c.m_pszFile).string()), std::string::npos)
            << Messages(diag);
        EXPECT_EQ(ReadFileBytes(out / c.m_pszFile), "the user's own words");
        EXPECT_EQ(ReadFileBytes(out / "winorv32.idx"), before);
        // Takes the planted file away, so the next case starts without it.
        std::filesystem::remove(out / c.m_pszFile);
    }
}

TEST_F(DatabaseCompilerTest, RefusedSourceLeavesThePreviousDatabaseInPlace) {
    const std::filesystem::path out = m_dir.Path() / "out";
    const std::string before = ReadFileBytes(out / "winorv32.idx");
    m_dir.WriteFile("src/varieties.tsv",
                    std::string(kVarieties) + "Dogtooth spar\tvariety\tCalcitte\t\n");
    DatabaseDiagnostics diag;
    EXPECT_FALSE(BuildDatabase(Options(m_dir), diag, m_counts));
    ASSERT_EQ(diag.GetErrors().size(), 1u);
    EXPECT_EQ(diag.GetErrors()[0], "varieties.tsv:6: \"Calcitte\" names no entry");
    EXPECT_EQ(ReadFileBytes(out / "winorv32.idx"), before);
}

TEST(DatabaseCompilerRefusalTest, FaultySourcesAreRefusedWithTheirPlace) {
    struct Case {
        const char* m_pszWhat;
        std::string m_strMinerals;
        std::string m_strVarieties;
        std::string m_strError;
    };
    const std::string species = "Name: Calcite\nStatus: species\n";
    const std::string header = "name\tkind\tspecies\tnote\n";
    const std::vector<Case> cases = {
        {"reference to nothing", species + "\nName: Spar\nStatus: variety\nVarietyOf: Calcit\n",
         header, "minerals/a.txt:6: \"Calcit\" names no entry"},
        {"synonym row to nothing", species, header + "Kalkspat\tsynonym\tKalzit\t\n",
         "varieties.tsv:2: \"Kalzit\" names no entry"},
        {"names equal but for accents", species + "\nName: Cälcite\nStatus: species\n", header,
         "minerals/a.txt:4: \"C\xC3\xA4lcite\" is already an entry (minerals/a.txt:1)"},
        {"unknown key", species + "Hardnes: 3\n", header,
         "minerals/a.txt:3: unknown key \"Hardnes\""},
        {"comma inside brackets", species + "Localities:\n  Pit (North, South), Devon, UK\n",
         header, "minerals/a.txt:4: a comma inside brackets would split the part"},
        {"unclosed markup", species + "Formula: CaCO_3\n", header,
         "minerals/a.txt:3: formula markup: an unclosed _, ^ or *"},
        {"character without a spelling", species + "Colour: white \xF0\x9F\x98\x80\n", header,
         "minerals/a.txt:3: character U+1F600 has no Windows-1252 spelling"},
        {"synonyms in a circle", species, header + "Foo\tsynonym\tBar\t\nBar\tsynonym\tFoo\t\n",
         "leads round in a circle"},
        {"variety without species", species + "\nName: Spar\nStatus: variety\n", header,
         "minerals/a.txt:4: variety \"Spar\" needs VarietyOf: naming its species"},
        {"no status", "Name: Calcite\nHardness: 3\n", header,
         "minerals/a.txt:1: entry \"Calcite\" has no Status:"},
        {"brace in a name", species + "\nName: Odd{ite}\nStatus: species\n", header,
         "must not start with a space or hold \\, { or }"},
        {"system against space group", species + "CrystalSystem: Orthorhombic\nSpaceGroup: C-1\n",
         header, "minerals/a.txt:4: space group C-1 belongs to the triclinic system"},
        {"cubic group, hexagonal system", species + "CrystalSystem: Hexagonal\nSpaceGroup: Fm-3m\n",
         header, "belongs to the cubic system, not to \"Hexagonal\""},
        {"amorphous with a group", species + "CrystalSystem: Amorphous\nSpaceGroup: P6_3_/mmc\n",
         header, "belongs to the hexagonal system"},
        {"space group alone", species + "SpaceGroup: P2_1_/c\n", header,
         "belongs to the monoclinic system, not to \"\""},
        {"mis-decoded name", "Name: Pauli\xC5\xA1\xC3\x82\xC2\xA1ite\nStatus: species\n", header,
         "minerals/a.txt:1: mis-decoded text"},
        {"mis-decoded value", species + "Colour: white\xC3\x82\xC2\xB0\n", header,
         "minerals/a.txt:3: mis-decoded text"},
        {"tag for a key without value", species + "Hardness: 3\nSources: Colour mindat\n", header,
         "minerals/a.txt:4: Sources: \"Colour mindat\" must be a key of this entry"},
        {"tag without a source", species + "Hardness: 3\nSources: Hardness\n", header,
         "Sources: \"Hardness\" must be"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.WriteFile("src/minerals/a.txt", c.m_strMinerals);
        dir.WriteFile("src/varieties.tsv", c.m_strVarieties);
        DatabaseDiagnostics diag;
        DatabaseCounts counts;
        EXPECT_FALSE(BuildDatabase(Options(dir), diag, counts)) << c.m_pszWhat;
        EXPECT_NE(Messages(diag).find(c.m_strError), std::string::npos) << c.m_pszWhat << "\n"
                                                                        << Messages(diag);
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out" / "winorv32.idx")) << c.m_pszWhat;
    }
}

// The folder holds a file but no database. That is the difference from the rebuild test, where a
// user's file beside a built database is accepted. Refusing keeps the build from mixing its files
// with unrelated documents when the output path is wrong.
TEST(DatabaseCompilerRefusalTest, ForeignOutputFolderIsNotWrittenInto) {
    TempDir dir;
    WriteSource(dir);
    dir.WriteFile("out/thesis.odt", "years of work");
    DatabaseDiagnostics diag;
    DatabaseCounts counts;
    EXPECT_FALSE(BuildDatabase(Options(dir), diag, counts));
    EXPECT_NE(Messages(diag).find("is not a database folder"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out" / "winorv32.idx"));
}

} // namespace

namespace {

// Every file of a built database folder, by name.
std::map<std::string, std::string> FilesOf(const std::filesystem::path& dir) {
    // Keys are paths relative to dir, so databases in different temporary folders can compare
    // equal, and the map sorts them because the directory iterator promises no order. The list
    // .build-db-files is included, so the recorded hashes are compared too.
    std::map<std::string, std::string> files;
    for (const auto& item : std::filesystem::recursive_directory_iterator(dir)) {
        if (item.is_regular_file()) {
            files[std::filesystem::relative(item.path(), dir).string()] =
                ReadFileBytes(item.path());
        }
    }
    return files;
}

std::string WithLineEnds(std::string_view text, std::string_view end) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') {
            out += end;
        } else {
            out += c;
        }
    }
    return out;
}

// CR LF, LF and lone CR end lines alike in every source file: the same database comes out.
TEST(DatabaseCompilerSourceTest, EveryKindOfLineEndReadsAlike) {
    // Filled by the first pass, LF, and compared with by the two later ones, so LF has to stay
    // first in the loop.
    std::map<std::string, std::string> lf;
    for (const std::string_view end : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(end == "\n" ? "LF" : end == "\r" ? "CR" : "CR LF");
        TempDir dir;
        dir.WriteFile("src/minerals/c.txt", WithLineEnds(kMineralsC, end));
        dir.WriteFile("src/minerals/other.txt", WithLineEnds(kMineralsOther, end));
        dir.WriteFile("src/varieties.tsv", WithLineEnds(kVarieties, end));
        dir.WriteFile("src/tips.txt", WithLineEnds(kTips, end));
        dir.WriteFile("src/articles/Introduction.rtf", kIntroduction);
        DatabaseDiagnostics diag;
        DatabaseCounts counts;
        ASSERT_TRUE(BuildDatabase(Options(dir), diag, counts)) << Messages(diag);
        // Equal output could also be equally wrong output; five species show that the records were
        // told apart.
        EXPECT_EQ(counts.m_nSpecies, 5);
        const auto files = FilesOf(dir.Path() / "out");
        if (end == "\n") {
            lf = files;
        } else {
            // A plain comparison keeps a failure short, where EXPECT_EQ would print the contents
            // of the files.
            EXPECT_TRUE(files == lf);
        }
    }
}

// What does not belong in the source folders is an error that names it, not a silent skip.
TEST(DatabaseCompilerSourceTest, UnexpectedEntriesInTheSourceAreNamed) {
    // In the first case x.txt is a folder: its name ends like that of a mineral file, so a check
    // of the name alone would let it through.
    const struct {
        const char* m_pszPath;
        const char* m_pszNamed;
    } cases[] = {
        {"src/minerals/x.txt/inside.txt", "minerals/x.txt"},
        {"src/minerals/notes.md", "minerals/notes.md"},
        {"src/articles/old/Streak.rtf", "articles/old"},
        {"src/articles/readme.txt", "articles/readme.txt"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        WriteSource(dir);
        dir.WriteFile(c.m_pszPath, "Name: Quartz\nStatus: species\n");
        DatabaseDiagnostics diag;
        DatabaseCounts counts;
        EXPECT_FALSE(BuildDatabase(Options(dir), diag, counts)) << c.m_pszPath;
        EXPECT_NE(Messages(diag).find(c.m_pszNamed), std::string::npos) << Messages(diag);
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out" / "winorv32.idx"));
    }
}

} // namespace
