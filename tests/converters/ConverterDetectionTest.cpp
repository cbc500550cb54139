/*
 * Checks that document types are decided from file contents with the help of the converters, and
 * that the Write converter keeps formatting. The detection test builds small compound files in
 * memory, saves them and detects each with and without a converter folder. The format test imports
 * a fixture directly to rich text, then reads the same file again through detection to plain text.
 */
#include "ConverterTestSupport.h"

#include "formats/ConverterFolder.h"
#include "formats/DetectDocType.h"
#include "formats/DocTypes.h"

#include "CompoundFileWriter.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string WriteFixture() {
    return ReadFileBytes(SourceDir() / "tests/converters/fixtures/testWindowsWrite.wri");
}

// Detection with the project's converters and without any: the converters decide from the
// file itself (the Word one from the compound file, without starting the office suite).
TEST(ConverterDetection, TypesByFirstBytesAndConverter) {
    const std::string word = WordDocumentStream(0xA5EC, 193);
    const std::string summary = std::string(200, 's');
    // An octal escape takes at most three digits, so \005 ends before the S of the stream name.
    const std::string wordWithSummary =
        BuildCompoundFile({{"WordDocument", word}, {"\005SummaryInformation", summary}});
    struct Case {
        const char* name;
        std::string bytes;
        int withConverters;
        int withoutConverters;
    };
    // The first two rows differ in content, not in magic: both start as Write files do, but a
    // header followed by zeros must stay text. The Word rows show that the summary stream alone
    // turns kDocTypeWord6 into kDocTypeWinWord6. The last three cut a good file short, which must
    // fall back to text.
    const Case cases[] = {
        {"Write file", WriteFixture(), kDocTypeWrite, kDocTypeText},
        {"Write magic, no Write file", "\x31\xBE" + std::string(300, '\0'), kDocTypeText,
         kDocTypeText},
        {"Word 97 with summary information", wordWithSummary, kDocTypeWinWord6, kDocTypeText},
        {"Word 97 without", BuildCompoundFile({{"WordDocument", word}}), kDocTypeWord6,
         kDocTypeText},
        {"Word 6", BuildCompoundFile({{"WordDocument", WordDocumentStream(0xA5DC, 101)}}),
         kDocTypeWord6, kDocTypeText},
        {"older Word version",
         BuildCompoundFile({{"WordDocument", WordDocumentStream(0xA5DC, 45)}}), kDocTypeText,
         kDocTypeText},
        {"spreadsheet",
         BuildCompoundFile(
             {{"Workbook", std::string(5000, 'x')}, {"\005SummaryInformation", summary}}),
         kDocTypeText, kDocTypeText},
        {"main stream of another kind",
         BuildCompoundFile({{"WordDocument", std::string(5000, 'x')}}), kDocTypeText, kDocTypeText},
        {"truncated header", wordWithSummary.substr(0, 100), kDocTypeText, kDocTypeText},
        {"header only", wordWithSummary.substr(0, 512), kDocTypeText, kDocTypeText},
        {"cut inside the directory", wordWithSummary.substr(0, 1100), kDocTypeText, kDocTypeText},
    };
    TempDir dir;
    const ConverterFolder converters(BuiltConverterFolder());
    // This folder is never created, so detection finds no converter in it and each row must come
    // out as text.
    const ConverterFolder none((dir.Path() / "no-converters").string());
    for (const Case& c : cases) {
        // Each case uses the same name, so the .doc ending cannot tell the types apart.
        const std::string path = dir.WriteFile("file.doc", c.bytes).string();
        FileError error;
        EXPECT_EQ(DetectDocType(path, error, &converters), c.withConverters) << c.name;
        EXPECT_EQ(DetectDocType(path, error, &none), c.withoutConverters) << c.name;
    }
}

// The Write converter hands over rich text with the file's formats, not only its words: here
// a centred bold title in 12 points, tab stops, the page's size and margins.
TEST(WriteConverter, KeepsTheWriteFilesFormats) {
    TempDir dir;
    const auto path = dir.WriteFile("sample.wri", WriteFixture());
    const std::string rtf = ImportRtf(path, "WRITE32.WPC");
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi", 0), 0u);
    const size_t title = rtf.find("Sluwe Sjaantje sloeg de slome slager}");
    ASSERT_NE(title, std::string::npos) << rtf;
    // The nearest \pard before the title starts its paragraph, so the formats looked for below
    // must stand between the two and cannot come from other paragraphs.
    const size_t paragraph = rtf.rfind("\\pard", title);
    const std::string head = rtf.substr(paragraph, title - paragraph);
    // RTF gives font sizes in half-points, so 12 points is \fs24.
    for (const char* word : {"\\qc", "\\tx282", "\\f0", "\\fs24", "\\b"}) {
        EXPECT_NE(head.find(word), std::string::npos) << word << " in " << head;
    }
    // RTF measures in twips, 1440 to the inch: 11904 by 16836 is about 210 by 297 mm, and the left
    // margin of 1416 is about 25 mm.
    EXPECT_NE(rtf.find("\\paperw11904\\paperh16836\\margl1416"), std::string::npos);
    int type = kDocTypeNone;
    EXPECT_NE(ReadThroughConverters(path, type).find("Sluwe Sjaantje sloeg de slome slager."),
              std::string::npos);
    EXPECT_EQ(type, kDocTypeWrite);
}

} // namespace
