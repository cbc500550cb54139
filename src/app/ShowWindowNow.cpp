#include "ShowWindowNow.h"

#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Ends the wait once the window is exposed: it paints while that event is handled, and what
// the paint posts is delivered before the wait ends.
class ExposeWatch final : public QObject {
public:
    ExposeWatch(QWindow& window, QEventLoop& loop) : m_window(window), m_loop(loop) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_window && event->type() == QEvent::Expose && m_window.isExposed()) {
            QMetaObject::invokeMethod(&m_loop, &QEventLoop::quit, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWindow& m_window;
    QEventLoop& m_loop;
};

} // namespace

void ShowWindowNow(QWidget& window, int nMaxWaitMs) {
    QWindow* pHandle = window.windowHandle();
    if (pHandle == nullptr || !window.isVisible() || window.isMinimized() || pHandle->isExposed()) {
        return;
    }
    QEventLoop loop;
    ExposeWatch watch(*pHandle, loop);
    pHandle->installEventFilter(&watch);
    QTimer::singleShot(nMaxWaitMs, &loop, &QEventLoop::quit);
    // Keys and clicks wait for the window that will take them.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    pHandle->removeEventFilter(&watch);
}
