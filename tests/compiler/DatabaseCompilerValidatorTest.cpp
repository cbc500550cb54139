/*
 * Builds a small sound database, damages it in one way at a time and checks that ValidateDatabase
 * reports the damage. Most index cases read the file into records, change a field and write the
 * records back, so the file keeps its form; text files get bytes added at the end. Each case has
 * its own folder and has to keep the order build, damage, validate.
 */
#include "compiler/DatabaseValidator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "compiler/DatabaseBuilder.h"
#include "compiler/DatabaseDiagnostics.h"
#include "database/IndexRecord.h"

namespace {

std::string Messages(const DatabaseDiagnostics& diag) {
    std::string text;
    for (const std::string& e : diag.GetErrors()) {
        text += e + "\n";
    }
    return text;
}

// A database built from a small source: Anatase, Brookite, Rutile and a synonym.
void BuildSmallDatabase(const TempDir& dir) {
    // The index order is Anatase, Brookite, Octahedrite, Rutile, and the cases below rely on it
    // when they pick records 0, 1 and 2. A Name: line starts the next record even without a blank
    // line before it.
    dir.WriteFile("src/minerals/a.txt",
                  "Name: Anatase\nStatus: species\nFormula: TiO_2_\nLocalities:\n  Binn, Valais, "
                  "Switzerland\n"
                  "Name: Brookite\nStatus: species\nLocalities:\n  Snowdon, Wales, UK\n"
                  "Name: Rutile\nStatus: species\nLocalities:\n  Binn, Valais, Switzerland\n");
    dir.WriteFile("src/varieties.tsv",
                  "name\tkind\tspecies\tnote\nOctahedrite\tsynonym\tAnatase\t\n");
    // The header and depfile paths stay unset, and the build has to succeed without them.
    DatabaseBuildOptions options;
    options.m_pathSource = dir.Path() / "src";
    options.m_pathOut = dir.Path() / "db";
    DatabaseDiagnostics diag;
    DatabaseCounts counts;
    // ASSERT_TRUE can stand only in a function that returns void, so this helper cannot return the
    // path or the counts.
    ASSERT_TRUE(BuildDatabase(options, diag, counts)) << Messages(diag);
}

std::vector<IndexRecord> ReadRecords(const std::string& bytes) {
    std::vector<IndexRecord> records;
    // Steps by the fixed record size and ignores a last piece shorter than a record, so FromBytes
    // is not handed bytes past the end.
    for (size_t i = 0; i + IndexRecord::kSize <= bytes.size(); i += IndexRecord::kSize) {
        records.push_back(IndexRecord::FromBytes(bytes.data() + i));
    }
    return records;
}

std::string WriteRecords(const std::vector<IndexRecord>& records) {
    std::string bytes;
    for (const IndexRecord& r : records) {
        r.AppendTo(bytes);
    }
    return bytes;
}

TEST(DatabaseValidatorTest, SoundDatabasePasses) {
    TempDir dir;
    BuildSmallDatabase(dir);
    DatabaseDiagnostics diag;
    ValidateDatabase(dir.Path() / "db", diag);
    EXPECT_FALSE(diag.HasErrors()) << Messages(diag);
}

TEST(DatabaseValidatorTest, EachCorruptionIsFound) {
    struct Case {
        const char* m_pszWhat;
        std::function<void(const TempDir&)> m_fnCorrupt;
        const char* m_pszError;
    };
    // Changes record fields by name and leaves the layout to AppendTo, so a case need not know
    // where a field lies in the file.
    const auto records = [](const TempDir& dir,
                            const std::function<void(std::vector<IndexRecord>&)>& change) {
        std::vector<IndexRecord> list =
            ReadRecords(ReadFileBytes(dir.Path() / "db" / "winorv32.idx"));
        change(list);
        dir.WriteFile("db/winorv32.idx", WriteRecords(list));
    };
    const auto append = [](const TempDir& dir, const char* file, const std::string& bytes) {
        dir.WriteFile(std::string("db/") + file, ReadFileBytes(dir.Path() / "db" / file) + bytes);
    };
    // The swap puts Octahedrite ahead of Brookite. Adding 1 to Brookite's offset makes it point
    // past the @ that opens its entry. A line of global.loc is a *, the place, a backslash and the
    // mineral, so the Ilmenite line is well formed and wrong just in its name. Orphanite is
    // likewise an ordinary entry, but no index record leads to it.
    const std::vector<Case> cases = {
        {"records swapped",
         [&](const TempDir& d) { records(d, [](auto& r) { std::swap(r[0], r[2]); }); },
         "is out of order after"},
        {"offset off by one",
         [&](const TempDir& d) { records(d, [](auto& r) { r[1].m_nOffset += 1; }); },
         "the offset does not point at its \"@\" line"},
        {"synonym of nothing",
         [&](const TempDir& d) {
             records(d, [](auto& r) {
                 for (IndexRecord& x : r) {
                     if (x.m_bSynonym) {
                         x.m_strRef = "Anataze";
                     }
                 }
             });
         },
         "synonym of \"Anataze\", which has no entry"},
        {"mineral missing from the index",
         [&](const TempDir& d) { append(d, "global.loc", "*UK, Wales\\Ilmenite\n"); },
         "mineral \"Ilmenite\" is not found in the index"},
        {"line without a line feed",
         [&](const TempDir& d) { append(d, "global.loc", "*UK\\Rutile"); },
         "the last line has no line feed"},
        {"raw control character",
         [&](const TempDir& d) { append(d, "a.dat", "#Note:\n\x01 bell\n"); },
         "raw control character in a line"},
        {"text no record reaches", [&](const TempDir& d) { append(d, "b.dat", "@Orphanite\n"); },
         "an entry no record points at: @Orphanite"},
        {"name fills its field",
         [&](const TempDir& d) {
             // Works on raw bytes: the name field of the first record is filled to its last byte,
             // which leaves no room for a closing zero.
             std::string bytes = ReadFileBytes(d.Path() / "db" / "winorv32.idx");
             bytes.replace(0, IndexRecord::kNameField, IndexRecord::kNameField, 'A');
             d.WriteFile("db/winorv32.idx", bytes);
         },
         "the name is empty or longer than 99 characters"},
        {"property table damaged", [&](const TempDir& d) { append(d, "winorv32.prp", "x"); },
         "winorv32.prp: bytes after the last record"},
        {"property table out of step with the index",
         [&](const TempDir& d) {
             records(d, [](auto& r) {
                 for (IndexRecord& x : r) {
                     // The property table stays as it was built and still holds Rutile, so it now
                     // disagrees with the index.
                     x.m_bAccepted = x.m_strName == "Rutile" ? 0 : x.m_bAccepted;
                 }
             });
         },
         "winorv32.prp: a record for \"Rutile\", which is not a species of the index"},
        {"missing data file",
         [&](const TempDir& d) { std::filesystem::remove(d.Path() / "db" / "r.dat"); },
         "a data file the index names is missing"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        BuildSmallDatabase(dir);
        c.m_fnCorrupt(dir);
        DatabaseDiagnostics diag;
        ValidateDatabase(dir.Path() / "db", diag);
        // Part of the message is enough, since one kind of damage may bring further errors with
        // it.
        EXPECT_NE(Messages(diag).find(c.m_pszError), std::string::npos) << c.m_pszWhat << "\n"
                                                                        << Messages(diag);
    }
}

} // namespace
