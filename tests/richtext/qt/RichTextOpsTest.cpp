/*
 * Checks the way from RTF and plain text into a QTextDocument and back again: loading, inserting
 * at a cursor, saving, copying and comparing formats. Most tests load a small source, look at the
 * runs, blocks, tables or images Qt then holds, and save and reload to see that nothing changed.
 * ReportRenderingTest does this with a report built from a small database made for each test. The
 * later tests separate what is shown from what is saved, such as substituted faces and the breaks
 * put into long unbroken runs.
 */
#include "richtext/qt/RichTextOps.h"
#include "richtext/qt/DisplayBreaks.h"
#include "richtext/qt/DisplayFace.h"
#include "richtext/qt/RangeHtmlWriter.h"

#include "FixtureDatabase.h"
#include "GuiTestApplication.h"
#include "TempDir.h"
#include "database/MineralIndex.h"
#include "reports/LocalitySearchReport.h"
#include "reports/MineralReport.h"
#include "reports/ReportMessages.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontDatabase>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QTextTable>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

struct TextRun {
    QString m_strText;
    QTextCharFormat m_cf;
    int m_nBlock;
};

// Every fragment of the document in order, with the number of its block.
std::vector<TextRun> Runs(const QTextDocument& doc) {
    // Qt joins neighbouring characters of equal format into one fragment, so a run ends where the
    // format changes or the block ends.
    std::vector<TextRun> runs;
    int n = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next(), ++n) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            runs.push_back({it.fragment().text(), it.fragment().charFormat(), n});
        }
    }
    return runs;
}

// The whole run has to match, so a text divided by a change of format is not found. The first
// match counts, and nullptr means there is none.
const TextRun* FindRun(const std::vector<TextRun>& runs, const QString& text) {
    for (const TextRun& run : runs) {
        if (run.m_strText == text) {
            return &run;
        }
    }
    return nullptr;
}

// The face the text names, as saved and copied.
QString Face(const QTextCharFormat& cf) {
    return FormatFace(cf);
}

// The first family of the list is the one Qt tries first; without a list the result is an empty
// string.
QString DrawnFace(const QTextCharFormat& cf) {
    return cf.fontFamilies().toStringList().value(0);
}

class RichTextOpsTest : public ::testing::Test {
protected:
    // A base class is constructed before the members of the classes derived from it, so the
    // application already exists when their members are set up.
    RichTextOpsTest() { EnsureApplication(); }
};

class ReportRenderingTest : public RichTextOpsTest {
protected:
    ReportRenderingTest() : m_db(m_dir), m_cwd(m_dir.Path()) {
        m_db.AddMineral("Calcite", "#Formula:\n\\CaCO^3\n#Colour:\n/White\n"
                                   "Often found in limestone.\n#Localities:\n/Ural, Russia\n"
                                   "/Cornwall, England\n");
        m_db.AddMineral("Dolomite", "/next\n");
        // The minerals go in before the index is loaded, and the entry is looked up after that,
        // because the report is built from what the index holds.
        m_index.Reload(nullptr);
        const IndexEntry* entry = m_index.Find("Calcite");
        EXPECT_NE(entry, nullptr);
        m_strReport = BuildMineralReport(*entry);
    }

    // The order of these members matters: the database and the current directory are both built
    // from m_dir. Destruction runs the other way, so both are gone before the directory is.
    TempDir m_dir;
    FixtureDatabase m_db;
    ScopedCurrentDir m_cwd;
    MineralIndex m_index;
    std::string m_strReport;
};

TEST_F(ReportRenderingTest, ShowsTheIntendedFormats) {
    QTextDocument doc;
    ASSERT_TRUE(LoadRtfIntoDocument(doc, m_strReport));
    const std::vector<TextRun> runs = Runs(doc);

    const TextRun* title = FindRun(runs, "Calcite");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->m_nBlock, 0);
    EXPECT_EQ(Face(title->m_cf), "Times New Roman");
    EXPECT_DOUBLE_EQ(title->m_cf.fontPointSize(), 24.0);
    EXPECT_EQ(title->m_cf.fontWeight(), QFont::Bold);
    EXPECT_TRUE(doc.begin().blockFormat().alignment() & Qt::AlignHCenter);

    const TextRun* heading = FindRun(runs, "Formula:");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(Face(heading->m_cf), "Times New Roman");
    EXPECT_DOUBLE_EQ(heading->m_cf.fontPointSize(), 11.0);
    EXPECT_EQ(heading->m_cf.fontWeight(), QFont::Bold);
    // The alignment value also carries vertical flags, so the mask leaves just the horizontal part
    // to compare.
    EXPECT_EQ(doc.findBlockByNumber(heading->m_nBlock).blockFormat().alignment() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);

    const TextRun* formula = FindRun(runs, "CaCO");
    ASSERT_NE(formula, nullptr);
    EXPECT_DOUBLE_EQ(formula->m_cf.fontPointSize(), 12.0);
    EXPECT_EQ(formula->m_cf.fontWeight(), QFont::Normal);
    EXPECT_EQ(CharOffsetHalfPoints(formula->m_cf), 0);

    // The ^3 of the formula becomes a run of its own, smaller and lowered but in the same
    // paragraph as the text before it.
    const TextRun* subscript = FindRun(runs, "3");
    ASSERT_NE(subscript, nullptr);
    EXPECT_EQ(Face(subscript->m_cf), "Times New Roman");
    EXPECT_DOUBLE_EQ(subscript->m_cf.fontPointSize(), 8.0);
    EXPECT_EQ(CharOffsetHalfPoints(subscript->m_cf), -5); // 2.5 points down
    // The offset is held as a percentage of the font size: 2.5 points at a size of 8 is 2.5 / 8,
    // or 31.25 percent, negative because it goes down.
    EXPECT_DOUBLE_EQ(subscript->m_cf.baselineOffset(), -31.25);
    EXPECT_EQ(subscript->m_nBlock, formula->m_nBlock);

    const TextRun* freeText = FindRun(runs, "Often found in limestone. ");
    ASSERT_NE(freeText, nullptr);
    EXPECT_DOUBLE_EQ(freeText->m_cf.fontPointSize(), 10.0);

    const TextRun* first = FindRun(runs, "Cornwall, England");
    const TextRun* second = FindRun(runs, "Ural, Russia");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The record names Ural before Cornwall, so the report does not simply keep the order of the
    // record.
    EXPECT_LT(first->m_nBlock, second->m_nBlock);
    EXPECT_DOUBLE_EQ(first->m_cf.fontPointSize(), 12.0);
    EXPECT_EQ(FindRun(runs, "Localities:")->m_cf.fontWeight(), QFont::Bold);
}

TEST_F(RichTextOpsTest, FacesKeepTheirNamesAndAreDrawnInAnInstalledFace) {
    // The faces of the table are missing here and their measure-compatible faces installed,
    // as on every system the program is installed on.
    ASSERT_FALSE(QFontDatabase::families().contains("Times New Roman"));
    ASSERT_TRUE(QFontDatabase::families().contains("Liberation Serif"));
    struct Case {
        const char* m_pszFace;
        const char* m_pszDrawn;
    };
    // The lowercase "courier new" shows that the substitute is found without regard to case while
    // the name is kept as it was written.
    const Case cases[] = {
        {"Times New Roman", "Liberation Serif"},
        {"Arial", "Liberation Sans"},
        {"courier new", "Liberation Mono"},
        {"DejaVu Sans", "DejaVu Sans"},     // installed: drawn in itself
        {"MS Sans Serif", "MS Sans Serif"}, // no face to its measure: left to fallback
        {"Liberation Serif", "Liberation Serif"},
    };
    for (const Case& c : cases) {
        const std::string rtf = std::string("{\\rtf1\\ansi{\\fonttbl{\\f0\\froman ") + c.m_pszFace +
                                ";}}\\f0\\fs24 Quartz\\par}";
        QTextDocument doc;
        ASSERT_TRUE(LoadRtfIntoDocument(doc, rtf)) << c.m_pszFace;
        const TextRun* run = FindRun(Runs(doc), "Quartz");
        ASSERT_NE(run, nullptr) << c.m_pszFace;
        EXPECT_EQ(DrawnFace(run->m_cf), c.m_pszDrawn);
        EXPECT_EQ(Face(run->m_cf), c.m_pszFace);
        // Saved and copied under the name it came with, byte for byte.
        const std::string saved = SaveRtf(doc);
        // The blank before the name and the ";}" after it tie the match to a whole entry of the
        // font table.
        EXPECT_NE(saved.find(std::string(" ") + c.m_pszFace + ";}"), std::string::npos) << saved;
        // A substitute's name must not leak into the saved text; the case whose own face is a
        // Liberation one is left out, since there the name belongs in the file.
        if (std::string(c.m_pszFace).find("Liberation") == std::string::npos) {
            EXPECT_EQ(saved.find("Liberation"), std::string::npos) << saved;
        }
        EXPECT_TRUE(RangeToHtml(doc, 0, 6).contains(QString("font-family:'%1'").arg(c.m_pszFace)))
            << c.m_pszFace;
    }
    // A face set later over the text wins over the name it had.
    QTextCharFormat cf = MakeCharFormat("Times New Roman", 240);
    EXPECT_EQ(DrawnFace(cf), "Liberation Serif");
    EXPECT_EQ(Face(cf), "Times New Roman");
    // Replaces the family list and nothing else, so the name remembered from before is still at
    // hand and must not win.
    cf.setFontFamilies(QStringList{"DejaVu Serif"});
    EXPECT_EQ(Face(cf), "DejaVu Serif");
}

TEST_F(ReportRenderingTest, WriteAndReadAgainKeepsTextAndFormats) {
    QTextDocument doc;
    ASSERT_TRUE(LoadRtfIntoDocument(doc, m_strReport));
    const std::string saved = SaveRtf(doc);
    QTextDocument again;
    ASSERT_TRUE(LoadRtfIntoDocument(again, saved));

    EXPECT_EQ(doc.toPlainText(), again.toPlainText());
    ASSERT_EQ(doc.blockCount(), again.blockCount());
    // The block counts were asserted equal above, so b stays valid as long as a does.
    for (QTextBlock a = doc.begin(), b = again.begin(); a.isValid(); a = a.next(), b = b.next()) {
        EXPECT_EQ(a.blockFormat().alignment(), b.blockFormat().alignment())
            << a.text().toStdString();
    }
    // Runs may merge differently; compare the format of every character.
    for (int pos = 0; pos < doc.characterCount() - 1; ++pos) {
        QTextCursor ca(&doc);
        // A cursor's charFormat is that of the character before it, so position pos + 1 gives the
        // format of character pos.
        ca.setPosition(pos + 1);
        QTextCursor cb(&again);
        cb.setPosition(pos + 1);
        ASSERT_TRUE(SameCharFormat(ca.charFormat(), cb.charFormat())) << "at " << pos;
        ASSERT_EQ(ca.charFormat().fontWeight(), cb.charFormat().fontWeight());
    }
    // Saving the reloaded document must give the same bytes, so repeated saving does not let a
    // file drift.
    EXPECT_EQ(SaveRtf(again), saved);
}

// A whole document gives each paragraph its formats once its end is read; text inserted at a
// cursor does the same paragraph by paragraph, so both ways must agree on every paragraph the
// text ends (the last one, left open, keeps the cursor's paragraph format when inserted).
class SilentMessages final : public ReportMessages {
public:
    // The report builder needs somewhere to send its messages; dropping them here keeps a test
    // from opening a window.
    void Show(std::string_view, std::string_view, MessageIcon) override {}
};

void ExpectSameBlocks(const QTextDocument& whole, const QTextDocument& inserted) {
    ASSERT_EQ(whole.toPlainText(), inserted.toPlainText());
    ASSERT_EQ(whole.blockCount(), inserted.blockCount());
    const QTextBlock last = whole.lastBlock();
    for (QTextBlock a = whole.begin(), b = inserted.begin(); a.isValid();
         a = a.next(), b = b.next()) {
        SCOPED_TRACE(a.blockNumber());
        SCOPED_TRACE(a.text().toStdString());
        if (a != last) {
            EXPECT_EQ(a.blockFormat(), b.blockFormat());
            EXPECT_EQ(a.charFormat(), b.charFormat());
        }
        // Fragments are compared in step with their text and full format, so the two ways of
        // loading must also divide the text at the same places.
        QTextBlock::iterator ia = a.begin();
        QTextBlock::iterator ib = b.begin();
        for (; !ia.atEnd() && !ib.atEnd(); ++ia, ++ib) {
            EXPECT_EQ(ia.fragment().text(), ib.fragment().text());
            EXPECT_EQ(ia.fragment().charFormat(), ib.fragment().charFormat());
        }
        // Both must run out together; otherwise one document has a fragment more, which the loop
        // would not have seen.
        EXPECT_TRUE(ia.atEnd() && ib.atEnd());
    }
}

TEST_F(ReportRenderingTest, EveryParagraphTakesTheFormatsItsEndGives) {
    m_db.AddLocality("Ural, Russia", "Calcite");
    m_db.AddLocality("Cornwall, England", "Calcite");
    m_db.AddLocality("Cornwall, England", "Dolomite", true);
    SilentMessages messages;
    const std::optional<std::string> localities = BuildLocalitySearchReport("a", m_index, messages);
    ASSERT_TRUE(localities.has_value());
    struct Case {
        const char* m_pszName;
        std::string m_strRtf;
    };
    // In "two}\fs30\par" the size changes after the last character, so the paragraph mark has a
    // format that no text of its paragraph shows. The table and the picture interrupt the flow of
    // paragraphs, where formats waiting for a paragraph's end could go astray.
    const Case cases[] = {
        {"mineral report", m_strReport},
        {"locality report", *localities},
        {"formats changing at the mark", R"({\rtf1\pard\qc\fs40 Title\par\par)"
                                         R"(\pard\li720\fi-360 one {\b two}\fs30\par)"
                                         R"(\pard\qr three\line four\i\par\page)"
                                         R"(\pard five\ri200\par\par last\b})"},
        {"a table between paragraphs",
         R"({\rtf1\pard\qc before\par\trowd\cellx900\cellx1800\pard\intbl x\cell y\cell)"
         R"(\row\pard\li360 after\fs28\par\pard\qr end\par})"},
        {"a picture in a paragraph", R"({\rtf1\pard a{\pict\wmetafile8\picw10\pich10 01}b)"
                                     R"(\fs18\par\pard\qc c\par})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_pszName);
        QTextDocument whole;
        ASSERT_TRUE(LoadRtfIntoDocument(whole, c.m_strRtf));
        QTextDocument inserted;
        QTextCursor cursor(&inserted);
        // The cursor stands in an empty document, so the inserted text is the whole content and
        // can be compared block by block.
        ASSERT_TRUE(InsertRtfAtCursor(cursor, c.m_strRtf));
        ExpectSameBlocks(whole, inserted);
    }
}

TEST_F(RichTextOpsTest, TablesBecomeTablesAndComeBack) {
    QTextDocument doc;
    ASSERT_TRUE(LoadRtfIntoDocument(
        doc,
        R"({\rtf1\trowd\trgaph60\cellx1500\cellx4500\pard\intbl Name\cell Hardness\cell\row)"
        R"(\trowd\trgaph60\cellx1500\cellx4500\pard\intbl Talc\cell 1\cell\row\pard After\par})"));
    QTextCursor cursor(&doc);
    // Qt keeps an empty block in front of a table that opens the document, so the first cell is in
    // the second block.
    cursor.movePosition(QTextCursor::NextBlock);
    QTextTable* table = cursor.currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 2);
    EXPECT_EQ(table->cellAt(0, 1).firstCursorPosition().block().text(), "Hardness");
    EXPECT_EQ(table->cellAt(1, 0).firstCursorPosition().block().text(), "Talc");
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 2);
    // \cellx gives right edges in twips from the left: 1500 / 1440 * 96 is 100 pixels, and the
    // second column is 4500 - 1500 = 3000 twips wide, or 200 pixels.
    EXPECT_DOUBLE_EQ(widths[0].rawValue(), 100.0);
    EXPECT_DOUBLE_EQ(widths[1].rawValue(), 200.0);
    // The last \par ends its paragraph and opens an empty one, hence the newline at the end.
    EXPECT_TRUE(doc.toPlainText().endsWith("After\n"));

    QTextDocument again;
    LoadRtfIntoDocument(again, SaveRtf(doc));
    QTextCursor c2(&again);
    c2.movePosition(QTextCursor::NextBlock);
    ASSERT_NE(c2.currentTable(), nullptr);
    EXPECT_EQ(c2.currentTable()->rows(), 2);
    EXPECT_EQ(c2.currentTable()->cellAt(1, 1).firstCursorPosition().block().text(), "1");
    EXPECT_EQ(again.toPlainText(), doc.toPlainText());

    // A row of more cells than any writer makes keeps the table narrow; nothing is lost.
    std::string wide = R"({\rtf1\trowd\cellx100\pard\intbl a\cell\row\trowd)";
    // The first row has one cell and this one has 200, so the table must also grow after it was
    // started.
    for (int i = 0; i < 200; ++i) {
        wide += "\\pard\\intbl " + std::to_string(i) + "\\cell";
    }
    wide += "\\row}";
    QTextDocument wideDoc;
    LoadRtfIntoDocument(wideDoc, wide);
    QTextCursor inWide(&wideDoc);
    inWide.movePosition(QTextCursor::NextBlock);
    ASSERT_NE(inWide.currentTable(), nullptr);
    // The table stops at 64 columns, yet the text of the last cell must still be found somewhere
    // in the document.
    EXPECT_EQ(inWide.currentTable()->columns(), 64);
    EXPECT_TRUE(wideDoc.toPlainText().contains("199"));

    // A paragraph between two tables, its format changing before its end.
    QTextDocument between;
    LoadRtfIntoDocument(between, R"({\rtf1\trowd\cellx900\pard\intbl x\cell\row\pard a\b b\par)"
                                 R"(\trowd\cellx900\pard\intbl y\cell\row\pard c\par})");
    EXPECT_EQ(between.toPlainText(), "\nx\nab\ny\nc\n");
    // Block 0 is the empty one before the first table and block 1 holds x, so "ab" is block 2 and
    // must lie outside both tables.
    EXPECT_EQ(QTextCursor(between.findBlockByNumber(2)).currentTable(), nullptr);
}

// Lowercase digits without separators, both for building the \pict data and for finding it again
// in the saved text.
std::string Hex(const QByteArray& bytes) {
    return bytes.toHex().toStdString();
}

TEST_F(RichTextOpsTest, PicturesAreShownOrStoodInFor) {
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const std::string rtf = "{\\rtf1 a{\\pict\\pngblip\\picw4\\pich2\\picwgoal600\\pichgoal300 " +
                            Hex(png) + "}b{\\pict\\wmetafile8\\picw2540\\pich2540 0100090000}c}";
    QTextDocument doc;
    ASSERT_TRUE(LoadRtfIntoDocument(doc, rtf));
    std::vector<QTextImageFormat> images;
    for (const TextRun& run : Runs(doc)) {
        // Qt holds an image as one placeholder character whose format names the picture, so images
        // turn up among the text runs.
        if (run.m_cf.isImageFormat()) {
            images.push_back(run.m_cf.toImageFormat());
        }
    }
    ASSERT_EQ(images.size(), 2u);
    // The goal size is in twips and decides how large the picture is shown: 600 / 1440 * 96 is 40
    // pixels, and 300 gives 20.
    EXPECT_DOUBLE_EQ(images[0].width(), 40.0);
    EXPECT_DOUBLE_EQ(images[0].height(), 20.0);
    const QImage shown =
        doc.resource(QTextDocument::ImageResource, QUrl(images[0].name())).value<QImage>();
    // The stored image keeps its own 4 by 2 pixels; enlarging it is left to the format.
    EXPECT_EQ(shown.size(), QSize(4, 2));
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::red));
    // This picture has no goal size, so its extent counts: 2540 hundredths of a millimetre are
    // 25.4 mm.
    EXPECT_DOUBLE_EQ(images[1].width(), 96.0); // one inch
    EXPECT_DOUBLE_EQ(images[1].height(), 96.0);

    QTextCursor all(&doc);
    all.select(QTextCursor::Document);
    EXPECT_TRUE(RangeHasObject(all));
    QTextCursor first(&doc);
    // The first character is the letter a, so this range ends just before the first picture.
    first.setPosition(1, QTextCursor::KeepAnchor);
    EXPECT_FALSE(RangeHasObject(first));

    std::string saved = SaveRtf(doc);
    // Line breaks are taken out so that hex data spread over several lines is still found as one
    // string.
    saved.erase(std::remove(saved.begin(), saved.end(), '\n'), saved.end());
    EXPECT_NE(saved.find("\\pngblip"), std::string::npos);
    EXPECT_NE(saved.find(Hex(png)), std::string::npos);
    EXPECT_NE(saved.find("\\wmetafile8"), std::string::npos);
}

TEST_F(RichTextOpsTest, InsertReplacesTheSelection) {
    QTextDocument doc;
    LoadRtfIntoDocument(doc, R"({\rtf1 one two three})");
    QTextCursor cursor(&doc);
    // Positions 4 to 7 are the word "two"; after the replacement the cursor stands behind the
    // single "2", at 5.
    cursor.setPosition(4);
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    ASSERT_TRUE(InsertRtfAtCursor(cursor, R"({\rtf1{\b 2}})"));
    EXPECT_EQ(doc.toPlainText(), "one 2 three");
    EXPECT_EQ(cursor.position(), 5);
    // A cursor made from a block stands at the block's start, so this reads the untouched text
    // before the inserted bold.
    EXPECT_EQ(ReadCharFormat(QTextCursor(doc.findBlock(4))).fontWeight(), QFont::Normal);
    QTextCursor bold(&doc);
    bold.setPosition(4);
    bold.setPosition(5, QTextCursor::KeepAnchor);
    EXPECT_EQ(ReadCharFormat(bold).fontWeight(), QFont::Bold);

    // Text without a paragraph mark of its own leaves its paragraph's format alone.
    QTextCursor end(&doc);
    end.movePosition(QTextCursor::End);
    ASSERT_TRUE(InsertRtfAtCursor(end, R"({\rtf1\pard\qc !})"));
    EXPECT_EQ(doc.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    // This insertion brings a paragraph mark, so the paragraph it ends takes the format that came
    // with it, including the text that stood there before.
    ASSERT_TRUE(InsertRtfAtCursor(end, R"({\rtf1\pard\qr \par})"));
    EXPECT_EQ(doc.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(doc.toPlainText(), "one 2 three!\n");

    QTextCursor part(&doc);
    // Positions 4 to 11 leave out the "!" and the paragraph mark, so the copy starts and ends
    // inside one paragraph.
    part.setPosition(4);
    part.setPosition(11, QTextCursor::KeepAnchor);
    QTextDocument copy;
    LoadRtfIntoDocument(copy, SaveSelectionRtf(part));
    EXPECT_EQ(copy.toPlainText(), "2 three");
    EXPECT_EQ(SaveSelectionText(part), "2 three");
}

TEST_F(RichTextOpsTest, PlainTextInAndOut) {
    QTextDocument doc;
    // The bytes are code page 1252, where \xe9 is é and \x80 is €. The empty line counts as a
    // paragraph, which makes four, and saving must give back the same bytes.
    const std::string bytes = "first\r\nsecond \xe9\x80\r\n\r\nlast";
    LoadTextIntoDocument(doc, bytes);
    EXPECT_EQ(doc.blockCount(), 4);
    EXPECT_EQ(doc.findBlockByNumber(1).text(), QString::fromUtf8("second é€"));
    EXPECT_EQ(SaveText(doc), bytes);

    // A lone CR and a lone LF each start a new paragraph, but saving writes CRLF for both, so this
    // text does not come back byte for byte.
    LoadTextIntoDocument(doc, "lone\rcr\nlf");
    EXPECT_EQ(doc.blockCount(), 3);
    EXPECT_EQ(SaveText(doc), "lone\r\ncr\r\nlf");

    LoadRtfIntoDocument(doc, "{\\rtf1 \\u945?\\'e9\\par x}");
    // α has no byte in the code page and is saved as "?", while é becomes the single byte \xe9.
    EXPECT_EQ(SaveText(doc), "?\xe9\r\nx");
}

TEST_F(RichTextOpsTest, DefaultFormatTestFollowsTheRichEditRules) {
    // The size is in twentieths of a point: 200 is 10 points, the same as \fs20 in the RTF below.
    const QTextCharFormat textDefault = MakeCharFormat("Courier New", 200);
    const QTextBlockFormat paraDefault = MakeBlockFormat();
    QTextDocument doc;
    ApplyDefaultFormat(doc, textDefault, paraDefault);
    // Setting up the default format must not leave the document looking as if the user had changed
    // it.
    EXPECT_FALSE(doc.isModified());
    EXPECT_TRUE(DocumentHasOnlyFormat(doc, textDefault, paraDefault));
    LoadTextIntoDocument(doc, "plain\r\ntext");
    EXPECT_TRUE(DocumentHasOnlyFormat(doc, textDefault, paraDefault));
    EXPECT_FALSE(DocumentHasOnlyFormat(doc, MakeCharFormat("Times New Roman", 200), paraDefault));
    // Face names are compared with regard to case, so "courier new" counts as another face here.
    EXPECT_FALSE(DocumentHasOnlyFormat(doc, MakeCharFormat("courier new", 200), paraDefault));
    EXPECT_FALSE(DocumentHasOnlyFormat(doc, MakeCharFormat("Courier New", 220), paraDefault));

    // RTF in the default face and size is still formatted when it names a font family;
    // its character set does not count.
    QTextDocument rich;
    LoadRtfIntoDocument(rich, R"({\rtf1{\fonttbl{\f0\fcharset238 Courier New;}}\f0\fs20 x})");
    EXPECT_TRUE(DocumentHasOnlyFormat(rich, textDefault, paraDefault));
    LoadRtfIntoDocument(rich, R"({\rtf1{\fonttbl{\f0\fmodern Courier New;}}\f0\fs20 x})");
    EXPECT_FALSE(DocumentHasOnlyFormat(rich, textDefault, paraDefault));

    // Alignment is not compared.
    QTextCursor cursor(&doc);
    QTextBlockFormat centred = paraDefault;
    centred.setAlignment(Qt::AlignHCenter);
    ApplyBlockFormat(cursor, centred);
    EXPECT_TRUE(DocumentHasOnlyFormat(doc, textDefault, paraDefault));

    // An indent is.
    QTextBlockFormat indented = paraDefault;
    indented.setLeftMargin(48);
    ApplyBlockFormat(cursor, indented);
    EXPECT_FALSE(DocumentHasOnlyFormat(doc, textDefault, paraDefault));
    // Puts the indent back, so the next check fails because of the bold word and nothing left
    // over.
    ApplyBlockFormat(cursor, paraDefault);

    QTextCursor word(&doc);
    // Two letters inside a word are enough; the rest of the document keeps the default format.
    word.setPosition(1);
    word.setPosition(3, QTextCursor::KeepAnchor);
    QTextCharFormat bold = textDefault;
    bold.setFontWeight(QFont::Bold);
    ApplyCharFormat(word, bold);
    EXPECT_FALSE(DocumentHasOnlyFormat(doc, textDefault, paraDefault));
    EXPECT_TRUE(RangeHasCharFormat(word, bold));
    ApplyCharFormat(word, textDefault);
    EXPECT_TRUE(DocumentHasOnlyFormat(doc, textDefault, paraDefault));

    QTextCursor end(&doc);
    end.movePosition(QTextCursor::End);
    QImage image(2, 2, QImage::Format_RGB32);
    doc.addResource(QTextDocument::ImageResource, QUrl("x:1"), image);
    QTextImageFormat picture;
    // The picture gets the default character format first, so the answer can change because of the
    // image alone and not because of its face or size.
    picture.merge(textDefault);
    picture.setName("x:1");
    end.insertImage(picture);
    EXPECT_FALSE(DocumentHasOnlyFormat(doc, textDefault, paraDefault));
}

} // namespace

namespace {
// The longest run of characters the line layout finds nowhere to break in.
int LongestUnbrokenRun(const QTextDocument& doc) {
    int nLongest = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        int nRun = 0;
        for (const QChar c : block.text()) {
            // A zero-width space allows a line break just as a blank does, so both set the count
            // back to 0; other characters lengthen the run by one.
            nRun = c.isSpace() || c == QChar(0x200B) ? 0 : nRun + 1;
            nLongest = std::max(nLongest, nRun);
        }
    }
    return nLongest;
}
} // namespace

// Text with nowhere to break costs the line layout time that grows with the square of the
// run, so the shown text gets a break opportunity every so often; saved and copied text
// never carries them, and a zero-width space the file itself holds stays.
TEST_F(RichTextOpsTest, LongUnbrokenRunsGetBreaksOnlyWhileShown) {
    // Five full lengths and seven more characters need several breaks and leave a remainder, so
    // more than the first break is tested.
    const std::string strRun(5 * kDisplayBreakRun + 7, 'X');
    const std::string strText = "Formula: " + strRun + " and words\r\nnext line " + strRun;
    struct Case {
        const char* m_pszName;
        bool m_bRtf;
        std::string m_strSource;
    };
    // Both sources hold the same text, so one expected string serves for either way of loading;
    // the bold word also puts a change of format near the long run.
    const Case cases[] = {
        {"text", false, strText},
        {"rtf", true,
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0 Formula: " + strRun +
             " and {\\b words}\\par next line " + strRun + "}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_pszName);
        QTextDocument doc;
        if (c.m_bRtf) {
            LoadRtfIntoDocument(doc, c.m_strSource);
        } else {
            LoadTextIntoDocument(doc, c.m_strSource);
        }
        EXPECT_LE(LongestUnbrokenRun(doc), kDisplayBreakRun);
        EXPECT_EQ(SaveText(doc), strText);
        QTextCursor all(&doc);
        all.select(QTextCursor::Document);
        EXPECT_EQ(SaveSelectionText(all), strText);
        // The source has CRLF between its two lines, the document a single paragraph separator,
        // which makes the text one character shorter.
        EXPECT_EQ(TextWithoutDisplayBreaks(all).size(), static_cast<qsizetype>(strText.size() - 1));

        QTextDocument reloaded;
        // Reloading shows that the breaks put in for display are gone from the saved RTF and are
        // not taken for text the second time.
        LoadRtfIntoDocument(reloaded, SaveRtf(doc));
        EXPECT_EQ(SaveText(reloaded), strText);
        // 8203 is U+200B, the zero-width space, in the decimal form that RTF uses.
        EXPECT_EQ(SaveRtf(doc).find("\\u8203"), std::string::npos);
    }

    QTextDocument own;
    LoadRtfIntoDocument(own, "{\\rtf1\\ansi a\\u8203?b}");
    QTextCursor all(&own);
    all.select(QTextCursor::Document);
    // This zero-width space came from the file, so taking out the display breaks must tell it from
    // one added for showing.
    EXPECT_EQ(TextWithoutDisplayBreaks(all), QString::fromUtf8("a\u200Bb"));
    EXPECT_NE(SaveRtf(own).find("\\u8203"), std::string::npos);
}

// RTF measures tab stops from the left margin; a bullet's tab at the hanging indent must
// land where the wrapped lines start, and the stop must be written back as it was read.
TEST_F(RichTextOpsTest, TabStopsAreMeasuredFromTheLeftMargin) {
    // The first line starts at 720 - 360 = 360 twips and the wrapped lines at 720, which is also
    // where the tab stop lies. If the stop were counted from the first line's start, the text
    // after the bullet would land too far right.
    const std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24"
                            "\\pard\\fi-360\\li720\\tx720 \\'95\\tab First words of a bullet that "
                            "goes on long enough to wrap onto a second line and a third line "
                            "of the same paragraph in a narrow view\\par}";
    QTextDocument doc;
    ASSERT_TRUE(LoadRtfIntoDocument(doc, rtf));
    doc.setTextWidth(300);
    // The lines exist once the layout has run, and asking for the size makes it run.
    doc.documentLayout()->documentSize();
    const QTextLayout* layout = doc.begin().layout();
    ASSERT_GE(layout->lineCount(), 2);
    const QTextLine first = layout->lineAt(0);
    // Position 2 comes after the bullet and the tab, so it is where the first word starts; half a
    // pixel is allowed for rounding.
    EXPECT_NEAR(first.cursorToX(2), layout->lineAt(1).x(), 0.5);
    EXPECT_NE(SaveRtf(doc).find("\\tx720"), std::string::npos) << SaveRtf(doc);
}
