// The splash's progress bar shows every position the index load gives it, painting once for
// each change while the load keeps the event loop busy.
#include "app/CLoadingDialog.h"

#include "GuiTestApplication.h"

#include <QEvent>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The value the bar holds at each of its paints.
class PaintRecorder final : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            m_lstPainted.push_back(m_pBar->value());
        }
        return false;
    }

    QProgressBar* m_pBar = nullptr;
    std::vector<int> m_lstPainted;
};

TEST(LoadingDialog, EachNewPositionIsPaintedOnceAtOnce) {
    EnsureApplication();
    CLoadingDialog dialog;
    dialog.ShowAndPaint();
    PaintRecorder recorder;
    recorder.m_pBar = dialog.ProgressBar();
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

} // namespace
