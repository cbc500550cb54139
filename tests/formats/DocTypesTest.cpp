/*
 * Pins the fixed descriptions of the document types and the rules by which DocTypeTable offers
 * them. The free functions work from a type number alone. The table is given a callable that says
 * whether a converter is present, asks it as types are queried, and keeps the answers for the
 * lists. The filter tests then translate between positions in those lists and type numbers, where
 * one and the same type can sit at different positions in the two lists.
 */
#include "formats/DocTypes.h"
#include "formats/DocTypeTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

struct FieldCase {
    int type;
    int field;
    const char* expected;
};

// A type or field outside the table gives an empty text instead of failing: types -1, 9 and 10,
// and field 4. Type 0 shows that a valid field can be empty too.
TEST(DocTypes, FieldsOfTheDescriptionStrings) {
    const FieldCase cases[] = {
        {0, 0, "Word for Windows 2.0"},
        {0, 2, "*.doc"},
        {0, 3, ""},
        {1, 3, "Word Document"},
        {2, 1, "Word for Windows 6.0 (*.doc)"},
        {3, 0, "Windows Write"},
        {4, 1, "Rich Text Format (*.rtf)"},
        {5, 0, "Text Document"},
        {6, 1, "Text Documents - MS-DOS Format (*.txt)"},
        {6, 3, "MS-DOS Text Document"},
        {7, 2, "*.*"},
        {8, 0, "Executable"},
        {9, 0, ""},
        {10, 0, ""},
        {-1, 0, ""},
        {4, 4, ""},
    };
    for (const FieldCase& c : cases) {
        EXPECT_EQ(DocTypeField(c.type, c.field), c.expected) << c.type << "/" << c.field;
    }
}

// Only the star is dropped, so "*.*" becomes ".*", and type 9, which has no pattern, gives an
// empty extension.
TEST(DocTypes, ExtensionIsThePatternWithoutItsStar) {
    const std::pair<int, const char*> cases[] = {
        {0, ".doc"}, {1, ".doc"}, {2, ".doc"}, {3, ".wri"}, {4, ".rtf"},
        {5, ".txt"}, {6, ".txt"}, {7, ".*"},   {8, ".exe"}, {9, ""},
    };
    for (const auto& [type, ext] : cases) {
        EXPECT_EQ(DocTypeExtension(type), ext) << type;
    }
}

TEST(DocTypes, OnlyTypesFiveAndSixArePlainText) {
    // Runs past both ends of the table, so unknown numbers must answer false as well.
    for (int type = -1; type <= 10; ++type) {
        EXPECT_EQ(IsTextDocType(type), type == 5 || type == 6) << type;
    }
}

using Filter = std::vector<std::pair<std::string, std::string>>;

TEST(DocTypeTable, ListsWithEveryConverterPresent) {
    DocTypeTable table([](std::string_view) { return true; });
    EXPECT_EQ(table.BuildFileFilter(true),
              (Filter{{"Word for Windows 6.0 (*.doc)", "*.doc"},
                      {"Windows Write (*.wri)", "*.wri"},
                      {"Rich Text Format (*.rtf)", "*.rtf"},
                      {"Text Documents (*.txt)", "*.txt"},
                      {"Text Documents - MS-DOS Format (*.txt)", "*.txt"},
                      {"All Documents (*.*)", "*.*"}}));
    // The false list uses the texts without a pattern and leaves out Write and All Documents, so
    // rich text moves from position 2 to position 1.
    EXPECT_EQ(table.BuildFileFilter(false), (Filter{{"Word for Windows 6.0", "*.doc"},
                                                    {"Rich Text Format (RTF)", "*.rtf"},
                                                    {"Text Document", "*.txt"},
                                                    {"Text Document - MS-DOS Format", "*.txt"}}));
    EXPECT_TRUE(table.CanRead(1));
    EXPECT_FALSE(table.CanWrite(1));
    EXPECT_EQ(table.FilterIndexFromDocType(2, false), 0);
    // Write can be missing from one list and present in the other, so -1 depends on the list asked
    // about.
    EXPECT_EQ(table.FilterIndexFromDocType(3, false), -1);
    EXPECT_EQ(table.FilterIndexFromDocType(6, true), 4);
    EXPECT_EQ(table.FilterIndexFromDocType(1, true), -1); // the duplicate row
    // Position 1 holds Write in the true list; the rows there run through types 2, 3, 4, 5, 6 and
    // 7.
    EXPECT_EQ(table.DocTypeFromFilterIndex(1, true), 3);
    EXPECT_EQ(table.DocTypeFromFilterIndex(3, false), 6);
    // The true list has six rows, so 5 is its last valid position.
    EXPECT_EQ(table.DocTypeFromFilterIndex(6, true), -1);
    EXPECT_EQ(table.DocTypeFromFilterIndex(-1, true), -1);
}

TEST(DocTypeTable, MissingConvertersAndDoubleByteSystemsDropTheirTypes) {
    std::set<std::string> asked;
    DocTypeTable table(
        [&](std::string_view name) {
            // A set keeps no order and no repeats, so the checks below show which converters were
            // asked for but not how often.
            asked.emplace(name);
            return name == "MSWD6_32.WPC";
        },
        true);
    // A type is checked when it is asked about: rich text asks for no converter.
    EXPECT_TRUE(table.CanRead(4));
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(table.CanRead(3));
    EXPECT_EQ(asked, (std::set<std::string>{"WRITE32.WPC"}));
    // Asking about single types does not count as the full check.
    EXPECT_FALSE(table.IsChecked());
    EXPECT_TRUE(table.CanRead(2));
    EXPECT_EQ(asked, (std::set<std::string>{"MSWD6_32.WPC", "WRITE32.WPC"}));
    // Type 6 needs no converter, as the last table below shows; here the flag passed as true rules
    // it out.
    EXPECT_FALSE(table.CanRead(6));
    EXPECT_FALSE(table.CanWrite(6));
    // The lists need every type.
    asked.clear();
    // The Write converter is not asked again, since its refusal from CanRead(3) is kept.
    table.CheckConverterFiles();
    EXPECT_TRUE(table.IsChecked());
    EXPECT_EQ(asked, (std::set<std::string>{"MSWD6_32.WPC"})); // Word 6 as found, not asked yet
    EXPECT_EQ(table.BuildFileFilter(true), (Filter{{"Word for Windows 6.0 (*.doc)", "*.doc"},
                                                   {"Rich Text Format (*.rtf)", "*.rtf"},
                                                   {"Text Documents (*.txt)", "*.txt"},
                                                   {"All Documents (*.*)", "*.*"}}));

    // An empty callable means no converter is present: types 2 and 0 become unreadable, while 4
    // and 6 stay.
    DocTypeTable none(nullptr);
    EXPECT_FALSE(none.CanRead(2));
    EXPECT_TRUE(none.CanRead(4));
    EXPECT_TRUE(none.CanRead(6));
    EXPECT_FALSE(none.CanRead(8));
    EXPECT_FALSE(none.CanRead(0));
    EXPECT_EQ(none.FilterIndexFromDocType(2, false), -1);
    // With the Word row gone, rich text moves up to the first position.
    EXPECT_EQ(none.FilterIndexFromDocType(4, false), 0);
}

} // namespace
