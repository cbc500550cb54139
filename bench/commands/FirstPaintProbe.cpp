// Loaded into a Qt Widgets program with LD_PRELOAD by the start-up benchmark: ends the process
// as soon as its main window has painted. Where ORVANE_FIRST_PAINT_FILE names a file, the
// steady clock's time of that moment goes there first, in nanoseconds: the benchmark takes the
// time from exec to it, and the process's own ending, which waits for its threads, stays out.
#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <QWidget>

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

void WritePaintTime() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char* pszPath = std::getenv("ORVANE_FIRST_PAINT_FILE");
    if (pszPath == nullptr) {
        return;
    }
    if (FILE* pFile = std::fopen(pszPath, "w")) {
        std::fprintf(pFile, "%lld\n",
                     static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fclose(pFile);
    }
}

class FirstPaintFilter final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_bPainted && event->type() == QEvent::Paint && watched->isWidgetType() &&
            qobject_cast<QMainWindow*>(static_cast<QWidget*>(watched)->window()) != nullptr) {
            m_bPainted = true;
            // Once this paint has been delivered and flushed, back in the event loop.
            QTimer::singleShot(0, [] {
                WritePaintTime();
                _exit(0);
            });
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
