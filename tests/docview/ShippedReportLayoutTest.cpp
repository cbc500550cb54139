// The reports of the shipped database as the window shows them: laid out by the view's own
// paragraph layout, and the same document laid out by Qt's afterwards, must place, paint, hit
// and move the cursor alike.
#include "docview/COrvane32Doc.h"
#include "docview/COrvane32View.h"
#include "richtext/qt/ParagraphFlowLayout.h"

#include "GuiTestApplication.h"
#include "ReportDocParts.h"
#include "TempDir.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The fixed 800 by 600 size gives both layouts the same line width, and the window is shown so
// that there is a real viewport to click in and to grab.
struct ShippedView {
    ShippedView() {
        // Members are initialised before this body runs, so the current directory is already the
        // shipped database when the index loads.
        parts.index.Reload(nullptr);
        doc = std::make_unique<COrvane32Doc>(parts.Context());
        view = std::make_unique<COrvane32View>(*doc);
        view->resize(800, 600);
        view->show();
    }

    // Declaration order matters: the directory is entered before anything else is built, and
    // destruction runs backwards, so the view goes before the document it refers to and the
    // document before its parts.
    ScopedCurrentDir cwd{ORVANE_SHIPPED_DATABASE_DIR};
    ReportDocParts parts;
    std::unique_ptr<COrvane32Doc> doc;
    std::unique_ptr<COrvane32View> view;
};

// What a user sees and reaches in the shown report, whichever layout lays it out.
struct Seen {
    QImage m_firstScreen;
    std::vector<int> m_hits;
    // Cursor positions in the order Look makes its moves, with one scroll bar check stored among
    // them as 0 or 1.
    std::vector<int> m_keys;

    bool operator==(const Seen& other) const {
        return m_firstScreen == other.m_firstScreen && m_hits == other.m_hits &&
               m_keys == other.m_keys;
    }
};

// Drives the view through a fixed script of keys and mouse moves and records where each one lands.
// It begins with Ctrl+Home, so a second run starts from the same place although the first one
// ended at the bottom. Nothing is typed, so the document's text stays the same between runs.
Seen Look(COrvane32View& view) {
    Seen seen;
    QWidget* viewport = view.viewport();
    QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(&view, Qt::Key_Down, Qt::ShiftModifier);
        seen.m_keys.push_back(view.textCursor().position());
    }
    QTest::keyClick(&view, Qt::Key_End, Qt::ShiftModifier);
    seen.m_keys.push_back(view.textCursor().position());
    QTest::keyClick(&view, Qt::Key_PageDown, Qt::ShiftModifier);
    seen.m_keys.push_back(view.textCursor().position());
    // A selection across paragraphs, made with the mouse, painted on the first screen.
    QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(60, 40));
    QTest::mouseMove(viewport, QPoint(320, 230));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(320, 230));
    seen.m_keys.push_back(view.textCursor().anchor());
    seen.m_keys.push_back(view.textCursor().position());
    // Grabbed before Ctrl+End scrolls away, so the picture holds the top of the report with the
    // mouse selection highlighted.
    seen.m_firstScreen = viewport->grab().toImage();
    // Hit testing on a grid: a viewport 600 pixels high gives 86 rows, at y = 0, 7, ... 595.
    // Points beside or below the text count too, as they still map to a cursor position.
    for (int y = 0; y < viewport->height(); y += 7) {
        for (int x = 0; x < viewport->width(); x += 23) {
            seen.m_hits.push_back(view.cursorForPosition(QPoint(x, y)).position());
        }
    }
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    seen.m_keys.push_back(view.textCursor().position());
    // The scroll bar takes the measured length from the event loop.
    QCoreApplication::processEvents();
    // At the end of the document the bar must stand at its maximum; the result is kept as 1 or 0.
    seen.m_keys.push_back(view.verticalScrollBar()->value() == view.verticalScrollBar()->maximum());
    QTest::keyClick(&view, Qt::Key_Up, Qt::ShiftModifier);
    seen.m_keys.push_back(view.textCursor().position());
    return seen;
}

struct ShippedCase {
    const char* m_szName;
    // Chooses what m_szText means: the text of a locality search when true, the name of an index
    // entry when false.
    bool m_bLocalities;
    const char* m_szText;
    double m_dZoom;
    bool m_bZoomAfter; // zoomed once the report is shown rather than read zoomed
};

class ShippedReportLayoutTest : public ::testing::TestWithParam<ShippedCase> {
protected:
    void SetUp() override { EnsureApplication(); }
};

TEST_P(ShippedReportLayoutTest, ShowsAsQtsLayoutWould) {
    const ShippedCase& c = GetParam();
    ShippedView shipped;
    // Zooming first makes the report get laid out at that size; zooming afterwards makes an
    // existing layout adapt. The two orders take different paths and must end alike.
    if (!c.m_bZoomAfter) {
        shipped.view->SetZoom(c.m_dZoom);
    }
    if (c.m_bLocalities) {
        shipped.doc->ShowLocalitySearchReport(c.m_szText);
    } else {
        const IndexEntry* entry = shipped.parts.index.Find(c.m_szText);
        ASSERT_NE(entry, nullptr);
        shipped.doc->ShowMineralReport(*entry);
    }
    if (c.m_bZoomAfter) {
        shipped.view->SetZoom(c.m_dZoom);
    }
    QTextDocument& doc = *shipped.view->document();
    // The cast shows that the view's own layout is installed; otherwise the test would compare
    // Qt's layout with itself.
    auto* ours = qobject_cast<ParagraphFlowLayout*>(doc.documentLayout());
    ASSERT_NE(ours, nullptr);
    // Runs before FinishMeasuring, so the keys and clicks meet the layout as a user would, without
    // the rest being measured by force first.
    const Seen seenOurs = Look(*shipped.view);

    ours->FinishMeasuring();
    const QSizeF size = ours->documentSize();
    // Size and rectangles are copied out now because replacing the layout deletes the old one, and
    // `ours` dangles from then on.
    std::vector<QRectF> rects;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        rects.push_back(ours->blockBoundingRect(block));
    }

    // Qt's layout in its place, for the same document at the same width.
    doc.setDocumentLayout(nullptr);
    // With no layout set, QTextDocument creates its default one on this call.
    QAbstractTextDocumentLayout* qt = doc.documentLayout();
    ASSERT_EQ(qobject_cast<ParagraphFlowLayout*>(qt), nullptr);
    EXPECT_EQ(size, qt->documentSize());
    int n = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next(), ++n) {
        // Stops at the first differing block, since one wrong height shifts the blocks below it
        // and would only repeat the failure.
        ASSERT_EQ(rects[n], qt->blockBoundingRect(block)) << "block " << n;
    }
    const Seen seenQt = Look(*shipped.view);
    // Compared member by member, so a failure tells whether keys, hits or painting differ.
    EXPECT_EQ(seenOurs.m_keys, seenQt.m_keys);
    EXPECT_EQ(seenOurs.m_hits, seenQt.m_hits);
    EXPECT_EQ(seenOurs.m_firstScreen, seenQt.m_firstScreen);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, ShippedReportLayoutTest,
    ::testing::Values(ShippedCase{"MineLocalities", true, "mine", 1.0, false},
                      ShippedCase{"MineZoomedAfter", true, "mine", 1.5, true},
                      ShippedCase{"Quartz", false, "Quartz", 1.0, false},
                      ShippedCase{"QuartzReadZoomed", false, "Quartz", 0.75, false},
                      ShippedCase{"Abelsonite", false, "Abelsonite", 1.0, false}),
    [](const auto& info) { return std::string(info.param.m_szName); });

} // namespace
