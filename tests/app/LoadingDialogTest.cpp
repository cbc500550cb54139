// The splash's progress bar shows every position the index load gives it, painting once for
// each change while the load keeps the event loop busy, and only the part that changes.
#include "app/CLoadingDialog.h"

#include "GuiTestApplication.h"

#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The position the bar shows at each of its paints.
class PaintRecorder final : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            m_lstPainted.push_back(m_pDialog->ShownPosition());
        }
        return false;
    }

    const CLoadingDialog* m_pDialog = nullptr;
    std::vector<int> m_lstPainted;
};

// What the window system holds for the bar.
QImage OnScreen(const QProgressBar& bar) {
    const QPoint origin = bar.mapTo(bar.window(), QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(bar.window()->winId(), origin.x(), origin.y(), bar.width(), bar.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The same after the bar is painted whole, in place, at the position it shows.
QImage PaintedWhole(QProgressBar& bar) {
    bar.repaint();
    return OnScreen(bar);
}

TEST(LoadingDialog, EachNewPositionIsPaintedOnceAtOnce) {
    EnsureApplication();
    CLoadingDialog dialog;
    dialog.ShowAndPaint();
    PaintRecorder recorder;
    recorder.m_pDialog = &dialog;
    dialog.ProgressBar()->installEventFilter(&recorder);

    struct Step {
        int m_nPosition;
        std::vector<int> m_lstPaints; // what the bar paints for this update, before it returns
    };
    const Step steps[] = {
        {0, {}},                                                 // already shown
        {4, {4}}, {8, {8}}, {52, {52}}, {100, {100}}, {104, {}}, // shown full already
        {1, {1}},
    };
    for (const Step& step : steps) {
        recorder.m_lstPainted.clear();
        dialog.SetPosition(step.m_nPosition);
        EXPECT_EQ(recorder.m_lstPainted, step.m_lstPaints) << step.m_nPosition;
    }
}

TEST(LoadingDialog, APartialPaintLeavesTheWholeBarOfItsPosition) {
    EnsureApplication();
    CLoadingDialog dialog;
    dialog.ShowAndPaint();
    QProgressBar& bar = *dialog.ProgressBar();
    for (const int nPosition : {3, 4, 8, 27, 52, 53, 99, 100, 1, 60}) {
        dialog.SetPosition(nPosition);
        const QImage partial = OnScreen(bar);
        EXPECT_FALSE(partial.isNull());
        EXPECT_EQ(partial, PaintedWhole(bar)) << nPosition;
    }
    // The value, asked for by start-up, follows once the load is over.
    dialog.SetPosition(40);
    dialog.Finish();
    EXPECT_EQ(bar.value(), 100);
    EXPECT_EQ(dialog.ShownPosition(), 100);
}

} // namespace
