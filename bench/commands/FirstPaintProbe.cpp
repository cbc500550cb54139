// Loaded into a Qt Widgets program with LD_PRELOAD by the start-up benchmark: ends the process
// as soon as its main window has painted, so that the time to the end of the process is the
// time from exec to the first painted main window.
#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

namespace {

class FirstPaintFilter final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_bPainted && event->type() == QEvent::Paint && watched->isWidgetType() &&
            qobject_cast<QMainWindow*>(static_cast<QWidget*>(watched)->window()) != nullptr) {
            m_bPainted = true;
            // Once this paint has been delivered and flushed, back in the event loop.
            QTimer::singleShot(0, [] { _exit(0); });
        }
        return false;
    }

private:
    bool m_bPainted = false;
};

void InstallFirstPaintFilter() {
    QCoreApplication::instance()->installEventFilter(new FirstPaintFilter);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallFirstPaintFilter)
