/*
 * Compares ParagraphFlowLayout with Qt's own document layout, which serves as the reference for
 * geometry, hit testing, painting and cursor movement. LayoutPair loads the same RTF into two
 * documents with equal settings, one for each layout, and the helpers ask both the same questions.
 * Further tests look at what sets the new layout apart: it measures blocks when they are needed,
 * keeps lines for a limited part of the text, and suits just documents made of plain paragraphs.
 */
#include "richtext/qt/ParagraphFlowLayout.h"
#include "richtext/qt/RichTextOps.h"

#include "GuiTestApplication.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The same text twice: laid out by Qt's own layout and by ours, at the same page width.
struct LayoutPair {
    QTextDocument m_qt;
    QTextDocument m_ours;
    // Belongs to m_ours once it is set as that document's layout, so it is not deleted here.
    ParagraphFlowLayout* m_pLayout = nullptr;

    LayoutPair(const std::string& rtf, qreal width, QTextOption::WrapMode wrap, qreal margin) {
        for (QTextDocument* doc : {&m_qt, &m_ours}) {
            doc->setDocumentMargin(margin);
            QTextOption option = doc->defaultTextOption();
            option.setWrapMode(wrap);
            doc->setDefaultTextOption(option);
            LoadRtfIntoDocument(*doc, rtf);
        }
        m_pLayout = new ParagraphFlowLayout(&m_ours);
        m_ours.setDocumentLayout(m_pLayout);
        // Asking for the layout makes Qt create its default one, so both documents have theirs
        // before the page size is set.
        m_qt.documentLayout();
        // A height of -1 means no page height, which keeps the text in one column without page
        // breaks.
        m_qt.setPageSize(QSizeF(width, -1));
        m_ours.setPageSize(QSizeF(width, -1));
    }
};

std::string Paragraph(const char* words, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += words;
        text += ' ';
    }
    return text;
}

// Paragraph formats of the kind reports and opened files carry.
std::string SampleRtf() {
    const std::string body = Paragraph("Quartz from the Little Gem mine, Colorado,", 6);
    std::string rtf =
        R"({\rtf1\ansi\deff0{\fonttbl{\f0\froman Times New Roman;}{\f1\fswiss Arial;})"
        R"({\f2\fmodern Courier New;}}\f0\fs20 )";
    rtf += R"(\pard\qc\b\fs32 A centred title\b0\fs20\par )";
    rtf += R"(\pard\sb120\sa240\li720\ri360\fi-360 )" + body + R"(\par )";
    rtf += R"(\pard\qr )" + body + R"(\par )";
    // Line spacing comes in its three forms: -360 twips asks for exactly 18 points, 480 with
    // \slmult1 for double lines, and 300 alone for at least 15 points.
    rtf += R"(\pard\qj\sl-360 )" + body + R"(\par )";
    rtf += R"(\pard\sl480\slmult1\sb60 )" + body + R"(\par )";
    rtf += R"(\pard\sl300 )" + body + R"(\par\pard\par )";
    rtf += R"(\pard\tx1440\tx2880\f2 Name\tab Place\tab Year\par )";
    rtf +=
        R"(\pard\f1\fs28 )" + Paragraph("Amethyst", 3) + R"(\fs16 Baryte\fs44 Calcite\fs20\par )";
    // The long word does not fit the narrow widths, so it forces a break inside a word, or an
    // overflow where the wrap mode allows breaks at word boundaries alone.
    rtf += R"(\pard\li1440\fi720\sa120\f0 )" +
           std::string("Averylongwordthatcannotbebrokenanywhereonthislineatallwhatsoeverxx") +
           R"( and then )" + body + R"(\par )";
    rtf += R"(\pard\sb360 Last.\par })";
    return rtf;
}

void ExpectSameGeometry(LayoutPair& pair) {
    // The tested layout measures on demand, so it has to finish before its document size can be
    // compared.
    pair.m_pLayout->FinishMeasuring();
    QAbstractTextDocumentLayout* qt = pair.m_qt.documentLayout();
    EXPECT_EQ(pair.m_ours.documentLayout()->documentSize(), qt->documentSize());
    QTextBlock theirs = pair.m_qt.begin();
    for (QTextBlock block = pair.m_ours.begin(); block.isValid(); block = block.next()) {
        // Both documents are walked in step; this stops the walk if Qt's document has fewer blocks
        // than ours.
        ASSERT_TRUE(theirs.isValid());
        EXPECT_EQ(pair.m_pLayout->blockBoundingRect(block), qt->blockBoundingRect(theirs))
            << "block " << block.blockNumber();
        theirs = theirs.next();
    }
    // The class of Qt's own layout is private, so the value is read through its property.
    EXPECT_EQ(pair.m_pLayout->ContentHasAlignment(), qt->property("contentHasAlignment").toBool());
}

void ExpectSameHits(LayoutPair& pair) {
    QAbstractTextDocumentLayout* qt = pair.m_qt.documentLayout();
    const QSizeF size = qt->documentSize();
    // The grid starts above and to the left of the text and runs past its far edges, so points
    // outside are tried as well. The uneven steps fall at changing places within lines and
    // letters.
    for (qreal y = -5; y < size.height() + 10; y += 3.3) {
        for (qreal x = -4; x < size.width() + 8; x += 17.5) {
            for (Qt::HitTestAccuracy accuracy : {Qt::FuzzyHit, Qt::ExactHit}) {
                ASSERT_EQ(pair.m_pLayout->hitTest(QPointF(x, y), accuracy),
                          qt->hitTest(QPointF(x, y), accuracy))
                    << "at " << x << ", " << y << " exact " << (accuracy == Qt::ExactHit);
            }
        }
    }
}

// Paints one rectangle of the document into an image of that size. Moving the painter by the
// negative corner puts the clip's top left at pixel 0,0, so a band starting at y 200 fills the
// image from its first row. A cursor position of -1 draws no cursor, and selFrom equal to selTo
// means no selection.
QImage Painted(QTextDocument& doc, const QRectF& clip, int cursorPos, int selFrom, int selTo) {
    QImage image(clip.size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(-clip.topLeft());
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    context.cursorPosition = cursorPos;
    if (selFrom < selTo) {
        QAbstractTextDocumentLayout::Selection selection;
        selection.cursor = QTextCursor(&doc);
        selection.cursor.setPosition(selFrom);
        selection.cursor.setPosition(selTo, QTextCursor::KeepAnchor);
        selection.format.setBackground(QColor(40, 80, 200));
        selection.format.setForeground(Qt::white);
        context.selections.append(selection);
    }
    doc.documentLayout()->draw(&painter, context);
    return image;
}

struct WrapCase {
    const char* m_szName;
    qreal m_dWidth;
    QTextOption::WrapMode m_wrap;
    qreal m_dMargin;
};

class ParagraphFlowLayoutCases : public ::testing::TestWithParam<WrapCase> {
protected:
    // The application must exist before a LayoutPair is built, as fonts and text layout depend on
    // it.
    void SetUp() override { EnsureApplication(); }
};

TEST_P(ParagraphFlowLayoutCases, PlacesPaintsAndHitsAsQtDoes) {
    const WrapCase& c = GetParam();
    LayoutPair pair(SampleRtf(), c.m_dWidth, c.m_wrap, c.m_dMargin);
    ExpectSameGeometry(pair);
    ExpectSameHits(pair);
    const QSizeF size = pair.m_qt.documentLayout()->documentSize();
    // The character count includes the final paragraph separator, so one less is the last position
    // a cursor can take.
    const int end = pair.m_qt.characterCount() - 1;
    // The whole text, then a band from the middle, with a cursor and a selection across blocks.
    for (const QRectF& clip :
         {QRectF(QPointF(0, 0), size), QRectF(0, size.height() / 3, 420, 90)}) {
        // The first round has neither cursor nor selection. With an end of 1500 the second puts
        // the cursor at 500 and selects 300 to 750, so the cursor stands inside the selection.
        for (auto [cursor, from, to] : {std::tuple{-1, 0, 0}, {end / 3, end / 5, end / 2}}) {
            EXPECT_EQ(Painted(pair.m_ours, clip, cursor, from, to),
                      Painted(pair.m_qt, clip, cursor, from, to))
                << "clip " << clip.y() << " selection " << from << "-" << to;
        }
    }
}

// Widths of 0 and -1 cover a page without a usable width, and the margins, 9.5 among them, show
// whether an offset that is not a whole pixel is added as Qt adds it.
INSTANTIATE_TEST_SUITE_P(
    Wraps, ParagraphFlowLayoutCases,
    ::testing::Values(WrapCase{"Window", 420, QTextOption::WrapAtWordBoundaryOrAnywhere, 0},
                      WrapCase{"Narrow", 130, QTextOption::WrapAtWordBoundaryOrAnywhere, 0},
                      WrapCase{"WordOnly", 200, QTextOption::WordWrap, 4},
                      WrapCase{"NoWrap", 0, QTextOption::NoWrap, 0},
                      WrapCase{"NoPageWidth", -1, QTextOption::WrapAtWordBoundaryOrAnywhere, 2},
                      WrapCase{"Margin", 360, QTextOption::WrapAtWordBoundaryOrAnywhere, 9.5}),
    [](const auto& info) { return std::string(info.param.m_szName); });

// Many paragraphs, as a long report has them.
std::string LongRtf(int paragraphs) {
    std::string rtf = R"({\rtf1\ansi\deff0{\fonttbl{\f0\froman Times New Roman;}}\f0\fs20 )";
    for (int i = 0; i < paragraphs; ++i) {
        // The sentence is repeated one to seven times in turn, paragraph 0 having one and
        // paragraph 6 seven, so heights differ and a block's place cannot be found by multiplying.
        rtf += R"(\pard\sa60 )" + std::to_string(i) + " " +
               Paragraph("Baryte, Cumberland, England,", 1 + i % 7) + R"(\par )";
    }
    return rtf + "}";
}

TEST(ParagraphFlowLayoutTest, KeepsLinesOnlyNearWhatIsPaintedOrAsked) {
    EnsureApplication();
    LayoutPair pair(LongRtf(3000), 400, QTextOption::WrapAtWordBoundaryOrAnywhere, 0);
    // Only the first screens are measured until the rest is needed.
    EXPECT_FALSE(pair.m_pLayout->IsMeasured());
    const QRectF screen(0, 0, 400, 600);
    Painted(pair.m_ours, screen, -1, 0, 0);
    EXPECT_FALSE(pair.m_pLayout->IsMeasured());
    // The count depends on fonts, hence a range; its upper end is still tiny beside 3000
    // paragraphs.
    const int painted = pair.m_pLayout->KeptLayoutCount();
    EXPECT_GT(painted, 10);
    EXPECT_LT(painted, 80);
    EXPECT_EQ(pair.m_ours.findBlockByNumber(2500).layout()->lineCount(), 0);

    // Asked about, a block keeps its lines for the caller to read.
    const QTextBlock last = pair.m_ours.lastBlock();
    // The top of the last block depends on the height of each block before it, so this one
    // question makes the layout measure the whole text.
    const QRectF rect = pair.m_pLayout->blockBoundingRect(last);
    EXPECT_TRUE(pair.m_pLayout->IsMeasured());
    EXPECT_GT(last.layout()->lineCount(), 0);
    EXPECT_EQ(rect, pair.m_qt.documentLayout()->blockBoundingRect(pair.m_qt.lastBlock()));

    // Painting the end lets the top go.
    const QRectF bottom(0, rect.bottom() - 600, 400, 600);
    EXPECT_EQ(Painted(pair.m_ours, bottom, -1, 0, 0), Painted(pair.m_qt, bottom, -1, 0, 0));
    EXPECT_EQ(pair.m_ours.begin().layout()->lineCount(), 0);
    // The bound is taken from the first screen and not from the length of the text, so lines kept
    // for blocks that are no longer shown would break it.
    EXPECT_LT(pair.m_pLayout->KeptLayoutCount(), 2 * painted + 5);
    // Positions must still agree after lines have been dropped and have to be made again.
    ExpectSameGeometry(pair);
}

TEST(ParagraphFlowLayoutTest, CursorMovesAsWithQtsLayout) {
    EnsureApplication();
    LayoutPair pair(SampleRtf() + LongRtf(200), 300, QTextOption::WrapAtWordBoundaryOrAnywhere, 0);
    const int end = pair.m_qt.characterCount() - 1;
    using Move = QTextCursor::MoveOperation;
    for (Move move : {Move::Down, Move::Up, Move::StartOfLine, Move::EndOfLine, Move::End}) {
        // Steps of 97 characters start the moves at varying places in lines and paragraphs, and
        // three moves at a time carry Up and Down over paragraph borders.
        for (int pos = 0; pos < end; pos += 97) {
            QTextCursor ours(&pair.m_ours);
            QTextCursor theirs(&pair.m_qt);
            ours.setPosition(pos);
            theirs.setPosition(pos);
            ours.movePosition(move, QTextCursor::KeepAnchor, 3);
            theirs.movePosition(move, QTextCursor::KeepAnchor, 3);
            ASSERT_EQ(ours.position(), theirs.position()) << "from " << pos << " move " << move;
        }
    }
}

TEST(ParagraphFlowLayoutTest, FollowsChangesOfTextWidthAndFormat) {
    EnsureApplication();
    LayoutPair pair(SampleRtf(), 420, QTextOption::WrapAtWordBoundaryOrAnywhere, 0);
    // Asking for a block first gives the layout results for the old width and text; if it held on
    // to them, the comparison after the edits would fail.
    pair.m_pLayout->blockBoundingRect(pair.m_ours.findBlockByNumber(3));
    for (QTextDocument* doc : {&pair.m_qt, &pair.m_ours}) {
        doc->setPageSize(QSizeF(250, -1));
        QTextCursor cursor(doc);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        QTextCharFormat bigger;
        bigger.setFontPointSize(14);
        cursor.mergeCharFormat(bigger);
        // Setting the position drops the selection of the whole text, which insertText would
        // otherwise replace.
        cursor.setPosition(10);
        cursor.insertText("More words in the first paragraph.");
        cursor.insertBlock();
    }
    ExpectSameGeometry(pair);
    ExpectSameHits(pair);
}

TEST(ParagraphFlowLayoutTest, LaysOutNothingWithoutAPageSize) {
    EnsureApplication();
    QTextDocument doc;
    LoadRtfIntoDocument(doc, SampleRtf());
    doc.setPageSize(QSizeF(0, 0));
    auto* layout = new ParagraphFlowLayout(&doc);
    doc.setDocumentLayout(layout);
    EXPECT_EQ(layout->blockBoundingRect(doc.begin()), QRectF());
    // A fuzzy hit must name some position and falls back to 0; an exact hit may find nothing and
    // says so with -1.
    EXPECT_EQ(layout->hitTest(QPointF(5, 5), Qt::FuzzyHit), 0);
    EXPECT_EQ(layout->hitTest(QPointF(5, 5), Qt::ExactHit), -1);
    EXPECT_EQ(layout->documentSize(), QSizeF(0, 0));
}

TEST(ParagraphFlowLayoutTest, SuitsOnlyAPlainFlowOfParagraphs) {
    EnsureApplication();
    QTextDocument plain;
    LoadRtfIntoDocument(plain, SampleRtf());
    EXPECT_TRUE(ParagraphFlowLayout::Suits(plain));

    QTextDocument table;
    // The document is otherwise empty, so the table alone decides the answer; the picture, list
    // and frame below are tried in the same way.
    QTextCursor(&table).insertTable(2, 2);
    EXPECT_FALSE(ParagraphFlowLayout::Suits(table));

    QTextDocument picture;
    QTextImageFormat image;
    image.setName("picture");
    QTextCursor(&picture).insertImage(image);
    EXPECT_FALSE(ParagraphFlowLayout::Suits(picture));

    QTextDocument list;
    QTextCursor(&list).insertList(QTextListFormat::ListDisc);
    EXPECT_FALSE(ParagraphFlowLayout::Suits(list));

    QTextDocument framed;
    QTextCursor(&framed).insertFrame(QTextFrameFormat());
    EXPECT_FALSE(ParagraphFlowLayout::Suits(framed));
}

} // namespace
