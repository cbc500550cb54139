/*
 * Tests how a part of a report leaves and enters the view through the clipboard, and how such a
 * range is measured, drawn and written as HTML. The fixture shows the Quartz report in an exposed
 * window and clears the clipboard; Select marks a range there, and the copy tests read back what
 * was offered. The clipboard belongs to the whole application, so tests clear or replace its
 * content before they rely on it. The measuring tests ask CEmbeddedItem or RangeRenderer for an
 * extent and compare it with figures worked out from pixels and twips.
 */
#include "DocFixture.h"

#include "docview/CEmbeddedItem.h"
#include "docview/RangeRendering.h"
#include "richtext/qt/RangeHtmlWriter.h"
#include "richtext/qt/RichTextOps.h"

#include <QAction>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QStringList kRangeTypes = {
    "text/plain", "text/rtf", "application/rtf", "text/html", CEmbeddedItem::kEmbeddedObjectMime,
    "image/png"};

// DocFixture builds document, view and window in its constructor, so all of them exist when SetUp
// runs.
class ClipboardTest : public ::testing::Test, public DocFixture {
protected:
    void SetUp() override {
        // Must come before the report is shown: Entry throws for a name the loaded index does not
        // hold.
        WriteStandardDatabase();
        m_pWindow->show();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // window that never came up.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pWindow.get()));
        m_pDoc->ShowMineralReport(Entry("Quartz"));
        QApplication::clipboard()->clear();
    }

    // Selects from the first `from` to the end of the first `to` after it.
    void Select(const QString& from, const QString& to) {
        // Offsets in the plain text serve as cursor positions, since a paragraph end counts as one
        // character in both.
        const QString text = m_pView->document()->toPlainText();
        const qsizetype start = text.indexOf(from);
        const qsizetype end = text.indexOf(to, start) + to.size();
        ASSERT_GE(start, 0);
        QTextCursor cursor(m_pView->document());
        cursor.setPosition(static_cast<int>(start));
        cursor.setPosition(static_cast<int>(end), QTextCursor::KeepAnchor);
        m_pView->setTextCursor(cursor);
    }

    // An empty, editable document of rich text, as at a start without the introduction.
    void StartEmptyDocument() {
        // A shown report is read-only and takes no paste, so the view has to be made editable as
        // well as emptied.
        m_pView->DeleteContents(false);
        m_pView->setReadOnly(false);
        m_pView->setTextInteractionFlags(Qt::TextEditorInteraction);
    }
};

// Ctrl+C, the Copy command and the context menu's Copy are one path with one result.
TEST_F(ClipboardTest, EveryWayToCopyOffersEveryTypeOfTheRange) {
    const std::vector<std::pair<const char*, std::function<void(COrvane32View&)>>> ways = {
        {"command", [](COrvane32View& view) { view.copy(); }},
        {"Ctrl+C",
         [](COrvane32View& view) { QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier); }},
        {"context menu",
         [](COrvane32View& view) {
             // The menu belongs to the caller, hence the unique_ptr. Copy has to be its first
             // action.
             std::unique_ptr<QMenu> menu(view.CreateContextMenu());
             menu->actions().front()->trigger();
         }},
    };
    for (const auto& [name, copy] : ways) {
        SCOPED_TRACE(name);
        // Cleared for each way, so that data left by the previous one cannot pass for a copy that
        // did nothing.
        QApplication::clipboard()->clear();
        Select("Formula", "Hardness");
        copy(*m_pView);
        const QMimeData* data = QApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr);
        for (const QString& type : kRangeTypes) {
            EXPECT_TRUE(data->hasFormat(type)) << type.toStdString();
        }
        // The raised or lowered 2 is an ordinary digit in plain text; its position survives only
        // in the rich formats.
        EXPECT_EQ(data->text(), QString("Formula:  SiO2\n\nHardness"));
        const QByteArray rtf = data->data("text/rtf");
        EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
        EXPECT_EQ(data->data("application/rtf"), rtf);
        // The formula's shifted 2 is a subscript for HTML readers.
        EXPECT_TRUE(
            data->html().contains(QRegularExpression("SiO</span><sub><span[^>]*>2</span></sub>")))
            << data->html().toStdString();
        // The object: our class id, then the range's rich text.
        EXPECT_EQ(data->data(CEmbeddedItem::kEmbeddedObjectMime),
                  QByteArray(COrvane32Doc::kClassId) + '\n' + rtf);
        // The bytes have to decode as PNG, and a range over several paragraphs has to be taller
        // than 20 pixels.
        QImage picture;
        ASSERT_TRUE(picture.loadFromData(data->data("image/png"), "PNG"));
        EXPECT_GT(picture.height(), 20);
    }
}

TEST_F(ClipboardTest, OneObjectSelectedAloneLeavesTheDataToTheControl) {
    StartEmptyDocument();
    QImage dot(4, 4, QImage::Format_RGB32);
    dot.fill(Qt::red);
    m_pView->document()->addResource(QTextDocument::ImageResource, QUrl("dot"), dot);
    QTextCursor cursor(m_pView->document());
    cursor.insertText("a");
    cursor.insertImage("dot");
    cursor.insertText("b");
    // An image takes one position like a letter: a lies at 0 to 1, the image at 1 to 2, b at 2 to
    // 3. Selecting 1 to 2 therefore takes the image alone.
    cursor.setPosition(1);
    cursor.setPosition(2, QTextCursor::KeepAnchor);
    m_pView->setTextCursor(cursor);
    m_pView->copy();
    EXPECT_FALSE(
        QApplication::clipboard()->mimeData()->hasFormat(CEmbeddedItem::kEmbeddedObjectMime));
    // With a letter beside it, it is a range like any other.
    cursor.setPosition(0);
    cursor.setPosition(2, QTextCursor::KeepAnchor);
    m_pView->setTextCursor(cursor);
    m_pView->copy();
    EXPECT_TRUE(
        QApplication::clipboard()->mimeData()->hasFormat(CEmbeddedItem::kEmbeddedObjectMime));
}

TEST_F(ClipboardTest, PasteTakesOurObjectOnceThenRichTextThenPlainText) {
    Select("Formula", "Hardness");
    m_pView->copy();
    // Taken out as byte arrays now, because the cases below replace the clipboard's content.
    const QByteArray object =
        QApplication::clipboard()->mimeData()->data(CEmbeddedItem::kEmbeddedObjectMime);
    const QByteArray rtf = QApplication::clipboard()->mimeData()->data("text/rtf");

    struct Case {
        const char* name;
        std::vector<std::pair<QString, QByteArray>> formats;
        QString expected;
    };
    // The rich text is the same as in our object and only the class id in front differs, so paste
    // must decide by the id.
    const QByteArray foreign = "{00000000-0000-0000-0000-000000000000}\n" + rtf;
    // Each format in a case carries a different text, so the result tells which one was taken, and
    // also that no second one was inserted after it.
    const std::vector<Case> cases = {
        {"our object, rich text and text",
         {{CEmbeddedItem::kEmbeddedObjectMime, object},
          {"text/rtf", "{\\rtf1 other}"},
          {"text/plain", "plain"}},
         "Formula:  SiO2\n\nHardness"},
        {"another class's object",
         {{CEmbeddedItem::kEmbeddedObjectMime, foreign}, {"text/plain", "plain"}},
         "plain"},
        {"rich text before text",
         {{"application/rtf", "{\\rtf1 \\b rich}"}, {"text/plain", "plain"}},
         "rich"},
        {"text alone", {{"text/plain", "plain"}}, "plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a fresh document the text would still hold what the previous case pasted.
        StartEmptyDocument();
        // The clipboard takes ownership and deletes the data when it is replaced, so each case
        // needs a new object and none is deleted here.
        auto* data = new QMimeData;
        for (const auto& [type, bytes] : c.formats) {
            data->setData(type, bytes);
        }
        QApplication::clipboard()->setMimeData(data);
        m_pView->paste();
        EXPECT_EQ(QString::fromStdString(ViewText()), c.expected);
    }
}

TEST_F(ClipboardTest, AReadOnlyViewPastesNothing) {
    auto* data = new QMimeData;
    data->setText("plain");
    QApplication::clipboard()->setMimeData(data);
    const std::string before = ViewText();
    m_pView->paste();
    EXPECT_EQ(ViewText(), before);
}

// The layout rectangle follows the word-wrap mode; three pixels always come on top.
TEST(RangeRenderingTest, ExtentOfAnEmptyRangeByWrapMode) {
    // There is no fixture here to create the application, which Qt needs for fonts and text
    // layout.
    EnsureApplication();
    QTextDocument doc;
    doc.setPlainText("text");
    struct Case {
        int wrap;
        bool horzScrollBar;
        int rightTwips;
        QSize himetric;
    };
    // At 96 dpi three pixels are 45 twips; 5760 x 286 twips are 10160 x 504 hundredths of a mm.
    const Case cases[] = {
        {kWrapNone, false, 32767, QSize(10160, 504)},
        {kWrapToWindow, false, (615 - 15) * 15, QSize(10160, 504)},
        {kWrapToRuler, true, 11906 - 1800 - 1800, QSize(10160, 506)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wrap);
        RangeLayoutParams params;
        params.m_nWordWrap = c.wrap;
        params.m_nClientWidthPx = 615;
        params.m_nPaperWidthTwips = 11906;
        params.m_nMarginLeftTwips = 1800;
        params.m_nMarginRightTwips = 1800;
        params.m_bHorzScrollBar = c.horzScrollBar;
        // Without wrapping the right edge is fixed at 32767. Wrapped to the window it is 615 - 15
        // = 600 pixels of 15 twips, 9000; wrapped to the ruler it is the paper less both margins,
        // 11906 - 3600 = 8306.
        EXPECT_EQ(RangeLayoutRightTwips(params), c.rightTwips);
        // Start and end are equal, so the range is empty and gets a default width of 5760 twips.
        // The horizontal scroll bar adds one twip of height: 287 x 2540 / 1440 is 506, where 286
        // gives 504.
        const RangeRenderer empty(doc, 2, 2, params);
        EXPECT_EQ(empty.Extent().m_rcTwips, (Rect32{0, 0, 5760, 286 + (c.horzScrollBar ? 1 : 0)}));
        EXPECT_EQ(empty.Extent().m_sizeHimetric, c.himetric);
        // A range with text is as wide as the layout rectangle.
        const RangeRenderer text(doc, 0, -1, params);
        EXPECT_EQ(text.Extent().m_rcTwips.Width(), c.rightTwips);
    }
}

TEST_F(ClipboardTest, WrappedToTheWindowARangeIsAsWideAsTheClientLessTheInset) {
    m_pView->SetWordWrap(kWrapToWindow);
    m_pView->WrapChanged();
    CEmbeddedItem item(*m_pDoc);
    QSize himetric;
    ASSERT_TRUE(item.OnGetExtent(himetric));
    // The viewport does not include the left inset, so it is added back to get the client width.
    const int clientPx = m_pView->viewport()->width() + COrvane32View::kInsetLeft;
    // Pixels become twips by 1440 / dpi and then hundredths of a mm by 2540 / 1440. At 96 dpi 600
    // pixels are 9000 twips, or 15875; the tolerance of 2 covers integer rounding.
    const int expectedTwips = (clientPx - 15) * 1440 / m_pView->logicalDpiX();
    EXPECT_NEAR(himetric.width(), expectedTwips * 2540 / 1440, 2);
    // The picture is the range as shown, its physical size the extent's.
    const QImage picture = item.Picture(1.0);
    EXPECT_EQ(picture.width(), clientPx - 15);
    // Pixels over dots per metre give the size in mm after the factor 1000, and 100 turns it into
    // the extent's unit. Dots per metre are a whole number, hence the wider tolerance.
    EXPECT_NEAR(picture.width() * 1000.0 / picture.dotsPerMeterX() * 100, himetric.width(), 30);
}

TEST_F(ClipboardTest, AVeryTallRangeIsMeasuredWholeButPicturedOnlyToTheCap) {
    std::string body = "#Localities:\n";
    for (int i = 0; i < 3000; ++i) {
        body += "/Mine " + std::to_string(i) + ", Country\n";
    }
    m_db.AddMineral("Zircon", body);
    // The new mineral can be found only after the index is loaded again.
    ReloadIndex();
    m_pDoc->ShowMineralReport(Entry("Zircon"));
    CEmbeddedItem item(*m_pDoc);
    QSize himetric;
    ASSERT_TRUE(item.OnGetExtent(himetric));
    const double heightPx = himetric.height() / 2540.0 * m_pView->logicalDpiY();
    EXPECT_GT(heightPx, 3000 * 10);
    EXPECT_NEAR(heightPx, m_pView->document()->size().height(), 10);
    // The cap counts the picture's real pixels, so doubling the ratio must not make the picture
    // taller.
    for (const qreal ratio : {1.0, 2.0}) {
        const QImage picture = item.Picture(ratio);
        EXPECT_EQ(picture.height(), RangeRenderer::kMaxPictureSidePx);
    }
}

TEST(RangeHtmlTest, RunsParagraphsAndTables) {
    EnsureApplication();
    QTextDocument doc;
    // Font sizes in RTF are half points, so fs24 has to come out as 12pt. The two spaces after a
    // and the angle brackets test what HTML would otherwise collapse or read as a tag.
    LoadRtfIntoDocument(doc, "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\qc\\f0\\fs24 a  <b>\\par\\ql "
                             "{\\b bold}{\\i it}x{\\up6 3}{\\sub 1}\\par"
                             "\\trowd\\cellx1000\\cellx2000 c1\\cell c2\\cell\\row}");
    const QString html = RangeToHtml(doc, 0, -1);
    for (const char* part :
         {"text-align:center\"><span style=\"font-family:'Arial';font-size:12pt;\">a "
          "&nbsp;&lt;b&gt;</span>",
          "font-weight:bold;\">bold</span>", "font-style:italic;\">it</span>", "<sup><span",
          ">3</span></sup>", ">1</span></sub>", "<table", "<td><p", ">c1</span>", ">c2</span>"}) {
        EXPECT_TRUE(html.contains(QLatin1String(part))) << part << "\n" << html.toStdString();
    }
    // A part of the text is cut at the range's ends.
    const QString part = RangeToHtml(doc, 1, 3);
    EXPECT_TRUE(part.contains(QStringLiteral(">&nbsp;&nbsp;</span>")) ||
                part.contains(QStringLiteral("> &nbsp;</span>")))
        << part.toStdString();
    EXPECT_FALSE(part.contains(QStringLiteral("bold")));
}

} // namespace
