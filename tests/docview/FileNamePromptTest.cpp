/*
 * Tests the choice of a file name for opening and saving: the name suggested from a title, the
 * list of file types, the entry it starts on, and the whole dialog. The first three are checked as
 * plain functions over a DocTypeTable. PromptFileName is driven by a script that acts as the user
 * on the real QFileDialog, after which the name, the type and the remembered FileDialogState are
 * compared.
 */
#include "DocFixture.h"

#include "docview/FileNamePrompt.h"
#include "formats/DocTypeTable.h"
#include "formats/DocTypes.h"

#include "ScriptedRunner.h"
#include "TempDir.h"

#include <QFileDialog>
#include <QLabel>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct NameCase {
    const char* title; // Windows-1252
    int type;
    const char* expected;
};

TEST(DefaultSaveName, TheTitleUpToItsFirstSeparatorAndTheTypesExtension) {
    // A blank, #, %, ;, / and both kinds of slash end the name, but a comma does not: "Tsumeb,
    // Namibia" stops at the blank and keeps its comma. If nothing is left, as with a leading
    // blank, the name is Untitled. The embedded type adds no extension.
    const NameCase cases[] = {
        {"Tsumeb, Namibia", kDocTypeRichText, "Tsumeb,.rtf"},
        {"Quartz", kDocTypeText, "Quartz.txt"},
        {"Rose Quartz", kDocTypeDosText, "Rose.txt"},
        {"a#b", kDocTypeRichText, "a.rtf"},
        {"50%", kDocTypeRichText, "50.rtf"},
        {"x;y", kDocTypeRichText, "x.rtf"},
        {"Top/Bottom", kDocTypeRichText, "Top.rtf"},
        {"Back\\slash", kDocTypeRichText, "Back.rtf"},
        {"Andr\xE9site", kDocTypeWord6, "Andr\xE9site.doc"},
        {" leading", kDocTypeRichText, "Untitled.rtf"},
        {"", kDocTypeText, "Untitled.txt"},
        {"Embedded", kDocTypeEmbedded, "Embedded"},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(DefaultSaveName(c.title, c.type), c.expected) << c.title;
    }
}

TEST(FileDialogNameFilters, LabelsCarryTheirPatternOnce) {
    // A table without a converter check holds just the built-in types, so no Word entry appears in
    // either list.
    DocTypeTable none(nullptr);
    EXPECT_EQ(FileDialogNameFilters(none, false),
              (QStringList{"Rich Text Format (RTF) (*.rtf)", "Text Document (*.txt)",
                           "Text Document - MS-DOS Format (*.txt)"}));
    EXPECT_EQ(FileDialogNameFilters(none, true),
              (QStringList{"Rich Text Format (*.rtf)", "Text Documents (*.txt)",
                           "Text Documents - MS-DOS Format (*.txt)", "All Documents (*.*)"}));
    // With every converter present Word 6.0 moves to the front, which shifts the other entries
    // down by one.
    DocTypeTable all([](std::string_view) { return true; });
    EXPECT_EQ(FileDialogNameFilters(all, false).first(), "Word for Windows 6.0 (*.doc)");
}

struct PositionCase {
    const char* name;
    bool converters;
    bool forOpen;
    int type;
    int expected;
};

// Listings name a case by its name.
void PrintTo(const PositionCase& c, std::ostream* os) {
    *os << c.name;
}

class InitialFilterPositionTest : public ::testing::TestWithParam<PositionCase> {};

TEST_P(InitialFilterPositionTest, StartsOnTheTypesEntry) {
    const PositionCase& c = GetParam();
    // Both branches need one common type, so the lambda is wrapped in ConverterExists, to which
    // nullptr converts as well.
    DocTypeTable table(c.converters
                           ? DocTypeTable::ConverterExists([](std::string_view) { return true; })
                           : nullptr);
    FileDialogState state;
    // Only opening may use this value. Saving goes by the type, counted from 1: rich text is 2
    // when Word 6.0 leads the list and 1 when it is missing.
    state.m_nOpenFilterIndex = 4;
    EXPECT_EQ(InitialFilterPosition(table, state, c.forOpen, c.type), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InitialFilterPositionTest,
    ::testing::Values(PositionCase{"OpenIsRemembered", false, true, kDocTypeWord6, 4},
                      PositionCase{"SaveRichText", true, false, kDocTypeRichText, 2},
                      PositionCase{"SaveDosText", true, false, kDocTypeDosText, 4},
                      PositionCase{"WriteFallsBackToWord6", true, false, kDocTypeWrite, 1},
                      PositionCase{"NoTypeIsWord6", true, false, kDocTypeNone, 1},
                      PositionCase{"WithoutWord6RichTextStandsIn", false, false, kDocTypeWord6, 1},
                      PositionCase{"WithoutWord6Text", false, false, kDocTypeText, 2},
                      PositionCase{"EmbeddedWithoutWord6", false, false, kDocTypeEmbedded, 1}),
    [](const ::testing::TestParamInfo<PositionCase>& info) { return info.param.name; });

// The dialog as the user meets it: title, list, position, suffix, start folder; then the
// name and type chosen come back.
TEST(PromptFileName, SaveDialogStartsInTheFolderSavedToLastAndReturnsNameAndType) {
    EnsureApplication();
    TempDir dir;
    DocTypeTable table(nullptr);
    FileDialogState state;
    state.m_strLastSaveFolder = dir.Path().string();
    std::string name = "Tsumeb,.rtf";
    int type = kDocTypeRichText;
    ScriptedRunner runner;
    runner.m_script = [&](QDialog& d) {
        auto& dialog = static_cast<QFileDialog&>(d);
        EXPECT_EQ(dialog.windowTitle(), "Save As");
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog.directory().absolutePath(), QPath(dir.Path()));
        // The pattern is missing from the label because the filter details are hidden, as checked
        // below.
        EXPECT_EQ(dialog.selectedNameFilter(), "Rich Text Format (RTF)");
        EXPECT_EQ(dialog.defaultSuffix(), "rtf");
        EXPECT_TRUE(dialog.testOption(QFileDialog::HideNameFilterDetails));
        // The suffix follows the type picked.
        // The type list names the entry by its label alone, as the dialog shows it.
        dialog.selectNameFilter("Text Document (*.txt)");
        // Selecting a filter in code does not emit the signal that a user's choice does, so the
        // script emits it itself.
        emit dialog.filterSelected("Text Document");
        EXPECT_EQ(dialog.defaultSuffix(), "txt");
        dialog.selectFile("notes");
        // QFileDialog makes accept protected. Through QDialog it is public, and the virtual call
        // still runs the file dialog's own version.
        static_cast<QDialog&>(dialog).accept();
    };
    ASSERT_TRUE(PromptFileName(
        nullptr, [&](QDialog& d) { return runner.Run(d); }, table, state, name, "Save As", false,
        &type));
    // The script typed only "notes"; the ending is the default suffix as it stood after the change
    // of type.
    EXPECT_EQ(name, (dir.Path() / "notes.txt").string());
    EXPECT_EQ(type, kDocTypeText);
}

TEST(PromptFileName, OpenRemembersTheListPositionAndCancelChangesNothing) {
    EnsureApplication();
    TempDir dir;
    // The file has to exist, since the dialog is in ExistingFile mode and would not accept a
    // missing name.
    const std::string path = dir.WriteFile("old.txt", "dos").string();
    DocTypeTable table(nullptr);
    FileDialogState state;
    int type = kDocTypeWord6;
    std::string name;
    ScriptedRunner runner;
    runner.m_script = [&](QDialog& d) {
        auto& dialog = static_cast<QFileDialog&>(d);
        EXPECT_EQ(dialog.windowTitle(), "Open");
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
        // The type passed in is Word 6.0, yet the list starts on its first entry: opening goes by
        // the remembered position.
        EXPECT_EQ(dialog.selectedNameFilter(), "Rich Text Format (*.rtf)");
        dialog.setDirectory(QPath(dir.Path()));
        dialog.selectNameFilter("Text Documents - MS-DOS Format (*.txt)");
        dialog.selectFile("old.txt");
        static_cast<QDialog&>(dialog).accept();
    };
    // Holds the runner by reference, so the script assigned further down is the one used in the
    // second call.
    const DialogRun run = [&](QDialog& d) { return runner.Run(d); };
    ASSERT_TRUE(PromptFileName(nullptr, run, table, state, name, "Open", true, &type));
    EXPECT_EQ(name, path);
    // Both text entries have the pattern *.txt, so the type can come only from the entry picked
    // and not from the file's ending.
    EXPECT_EQ(type, kDocTypeDosText);
    EXPECT_EQ(state.m_nOpenFilterIndex, 3);

    // This script only looks and never accepts, so the call has to report a cancel. The list now
    // starts on the third entry, remembered from the first call.
    runner.m_script = [&](QDialog& d) {
        EXPECT_EQ(static_cast<QFileDialog&>(d).selectedNameFilter(),
                  "Text Documents - MS-DOS Format (*.txt)");
    };
    type = kDocTypeWord6;
    name.clear();
    EXPECT_FALSE(PromptFileName(nullptr, run, table, state, name, "Open", true, &type));
    EXPECT_EQ(type, kDocTypeWord6);
    EXPECT_EQ(state.m_nOpenFilterIndex, 3);
}

} // namespace
