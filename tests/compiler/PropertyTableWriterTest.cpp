/*
 * Turns a small text source into a property table, loads the table again and checks what a search
 * would see. SetUp does this in memory: the source is parsed, each entry is added to the writer,
 * and PropertyTable reads the writer's bytes, so both sides of the format are tested together.
 * Warnings stay in m_diag, where the last test compares them.
 */
#include "compiler/PropertyTableWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/DatabaseDiagnostics.h"
#include "compiler/DatabaseSource.h"
#include "database/PropertyQuery.h"
#include "database/PropertyTable.h"

namespace {

constexpr std::string_view kSource = "Name: Chalcopyrite\n"
                                     "Status: species\n"
                                     "Formula: CuFeS_2_\n"
                                     "CrystalSystem: Tetragonal\n"
                                     "Colour: Brass yellow, purplish\n"
                                     "Streak: Greenish black\n"
                                     "Lustre: Metallic\n"
                                     "Diaphaneity: Opaque\n"
                                     "Hardness: 3.5–4\n"
                                     "SpecificGravity: 4.1–4.3\n"
                                     "\n"
                                     "Name: Calculatite\n"
                                     "Status: species\n"
                                     "Formula: A_2_(Fe,Mg)SiO_4_ (x ≈ 1)\n"
                                     "CrystalSystem: Unknown\n"
                                     "Streak: White, white ,\n"
                                     "SpecificGravity: 4.86 (calc.)\n"
                                     "\n"
                                     "Name: Oddite\n"
                                     "Status: species\n"
                                     "CrystalSystem: Rhombic\n"
                                     "Hardness: very soft\n"
                                     "Lustre: Vitreous\n";

class PropertyTableWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<SourceEntry> entries;
        ParseMineralSource(kSource, "minerals/c.txt", entries, m_diag);
        ASSERT_FALSE(m_diag.HasErrors());
        PropertyTableWriter writer;
        for (const SourceEntry& entry : entries) {
            writer.AddSpecies(entry, entry.m_strName, m_diag);
        }
        std::string error;
        ASSERT_TRUE(m_table.LoadFromBytes(writer.Bytes(), error)) << error;
        // The tests take records by number, so the count is checked first. Records keep the order
        // of the source: Chalcopyrite is 0 although Calculatite comes first in the alphabet.
        ASSERT_EQ(m_table.Records().size(), 3U);
    }

    std::string Terms(size_t record) const {
        std::string out;
        // A record holds numbers, not words; each one is a position in the table's list of terms.
        for (const uint16_t id : m_table.Records()[record].m_lstTerms) {
            const PropertyTerm& term = m_table.Terms()[id];
            out += (out.empty() ? "" : "; ") + std::string(TermKindKey(term.m_nKind)) + " " +
                   term.m_strText;
        }
        return out;
    }

    DatabaseDiagnostics m_diag;
    PropertyTable m_table;
};

TEST_F(PropertyTableWriterTest, TakesEveryPropertyASearchUses) {
    const MineralProperties& chalcopyrite = m_table.Records()[0];
    EXPECT_EQ(chalcopyrite.m_strName, "Chalcopyrite");
    // Elements come in order of atomic number, S 16, Fe 26, Cu 29, and not in that of the formula.
    EXPECT_EQ(FormatElementSet(chalcopyrite.m_elements), "S, Fe, Cu");
    EXPECT_EQ(chalcopyrite.m_nSystem, CrystalSystem::Tetragonal);
    EXPECT_EQ(FormatPropertyRange(chalcopyrite.m_hardness), "3.5-4");
    EXPECT_EQ(FormatPropertyRange(chalcopyrite.m_gravity), "4.1-4.3");
    EXPECT_FALSE(chalcopyrite.m_bGravityCalculated);
    // Values are split at commas and put in lower case, so Brass yellow, purplish gives two
    // colours, the first of two words.
    EXPECT_EQ(Terms(0), "Colour brass yellow; Colour purplish; Streak greenish black; "
                        "Lustre metallic; Diaphaneity opaque");
}

TEST_F(PropertyTableWriterTest, LeavesOutWhatASearchCannotReadAndSaysSo) {
    const MineralProperties& calculatite = m_table.Records()[1];
    EXPECT_EQ(FormatElementSet(calculatite.m_elements), "O, Mg, Si, Fe");
    // (Fe,Mg) is a choice, so the formula gives two element sets, while m_elements above holds
    // both metals.
    EXPECT_EQ(calculatite.m_lstElementSets.size(), 2U);
    EXPECT_EQ(calculatite.m_nSystem, CrystalSystem::Unknown);
    // The mark (calc.) sets this flag and is kept out of the figure, which still reads 4.86.
    EXPECT_TRUE(calculatite.m_bGravityCalculated);
    EXPECT_EQ(FormatPropertyRange(calculatite.m_gravity), "4.86");
    EXPECT_EQ(Terms(1), "Streak white"); // once, and no empty term

    const MineralProperties& oddite = m_table.Records()[2];
    EXPECT_FALSE(oddite.m_bHasFormula);
    EXPECT_EQ(oddite.m_nSystem, CrystalSystem::Unknown);
    EXPECT_FALSE(oddite.m_hardness.m_bKnown);

    // "Unknown" says nothing is known: no warning for it.
    EXPECT_EQ(m_diag.GetWarnings(),
              (std::vector<std::string>{
                  "minerals/c.txt:14: \"A\" in the formula names no element; a search by "
                  "elements does not see it",
                  "minerals/c.txt:21: \"Rhombic\" is not a crystal system a search knows",
                  "minerals/c.txt:22: \"very soft\" is not a figure or range; a search does not "
                  "see it",
              }));
}

} // namespace
