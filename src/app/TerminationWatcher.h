#pragma once

#include <QObject>

#include <functional>
#include <thread>

class QSocketNotifier;

// Turns SIGTERM and SIGINT (the session ending, Ctrl+C in a terminal) into an orderly close of
// the main window, so the settings are still written back. A request the event loop has not
// taken up within the grace time (the window is busy with a long piece of work) ends the
// process at once: the settings file on disk is whole at any moment, so nothing is damaged.
class TerminationWatcher final : public QObject {
    Q_OBJECT
public:
    static constexpr int kGraceMs = 2000;
    using ForceExit = std::function<void(int nSignal)>;

    // `fnForceExit` runs on a thread of its own when the grace time passes; by default it
    // ends the process with the status of the signal.
    explicit TerminationWatcher(QObject* pParent = nullptr, int nGraceMs = kGraceMs,
                                ForceExit fnForceExit = {});
    ~TerminationWatcher() override;
    TerminationWatcher(const TerminationWatcher&) = delete;
    TerminationWatcher& operator=(const TerminationWatcher&) = delete;

signals:
    void TerminationRequested();

private:
    void WatchForStalls();

    QSocketNotifier* m_pNotifier = nullptr;
    int m_nGraceMs;
    ForceExit m_fnForceExit;
    std::thread m_watchdog;
};
