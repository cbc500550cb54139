#include "app/TerminationWatcher.h"

#include "GuiTestApplication.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <unistd.h>

namespace {

// A request to end while the event loop is busy (a long load) ends the process after the
// grace time; one the loop takes up in time leaves the orderly close to the loop.
TEST(TerminationWatcherTest, EndsTheProcessWhenTheLoopIsBusy) {
    EnsureApplication();
    struct Case {
        bool m_bLoopAnswers;
        bool m_bForced;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.m_bLoopAnswers);
        std::atomic<int> nForcedBy{0};
        bool bRequested = false;
        {
            TerminationWatcher watcher(nullptr, 200, [&](int nSignal) { nForcedBy = nSignal; });
            QObject::connect(&watcher, &TerminationWatcher::TerminationRequested,
                             [&] { bRequested = true; });
            std::raise(SIGTERM);
            if (c.m_bLoopAnswers) {
                QElapsedTimer timer;
                timer.start();
                while (!bRequested && timer.elapsed() < 5000) {
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                }
            }
            // Busy, as a long load keeps the loop: no events for well past the grace time.
            for (int i = 0; i < 50 && nForcedBy == 0; ++i) {
                usleep(10000);
            }
            usleep(100000);
        }
        EXPECT_EQ(bRequested, c.m_bLoopAnswers);
        EXPECT_EQ(nForcedBy, c.m_bForced ? SIGTERM : 0);
    }
}

} // namespace
