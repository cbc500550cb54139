/*
 * Carries a signal from its handler to the Qt event loop and times how long the loop takes to
 * answer. The handler writes a byte to a socket pair and posts one semaphore; the loop's notifier
 * reads the byte, posts the second semaphore and emits the Qt signal. A watchdog thread waits for
 * the first post, then allows the grace time for the second before it forces the exit. The handler
 * receives no object, so the shared state is global and serves one watcher at a time.
 */
#include "TerminationWatcher.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <semaphore.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// What a signal handler may touch: the write end of the pipe to the event loop, and two
// semaphores (sem_post is safe in a handler).
int s_anPipe[2] = {-1, -1};
sem_t s_semRequested; // posted by the handler
sem_t s_semTaken;     // posted by the event loop when it takes a request up
std::atomic<int> s_nSignal{0};
std::atomic<bool> s_bStopping{false};

void OnSignal(int nSignal) {
    // write and sem_post may change errno, which the interrupted code could be about to read.
    const int err = errno;
    s_nSignal.store(nSignal);
    const char c = 1;
    [[maybe_unused]] const ssize_t n = write(s_anPipe[0], &c, 1);
    sem_post(&s_semRequested);
    errno = err;
}

void WaitRetrying(sem_t& sem) {
    while (sem_wait(&sem) != 0 && errno == EINTR) {
    }
}

// True when `sem` was posted within `nMs`.
bool WaitFor(sem_t& sem, int nMs) {
    timespec until{};
    clock_gettime(CLOCK_REALTIME, &until);
    until.tv_sec += nMs / 1000;
    until.tv_nsec += static_cast<long>(nMs % 1000) * 1000000L;
    // sem_timedwait takes an absolute time with the nanoseconds below one second: 1500 ms after
    // 10.7 s is first 11 s and 1200000000 ns, then 12 s and 200000000 ns.
    if (until.tv_nsec >= 1000000000L) {
        until.tv_sec += 1;
        until.tv_nsec -= 1000000000L;
    }
    for (;;) {
        if (sem_timedwait(&sem, &until) == 0) {
            return true;
        }
        if (errno != EINTR) {
            return false;
        }
    }
}
} // namespace

TerminationWatcher::TerminationWatcher(QObject* pParent, int nGraceMs, ForceExit fnForceExit)
    : QObject(pParent), m_nGraceMs(nGraceMs), m_fnForceExit(std::move(fnForceExit)) {
    if (!m_fnForceExit) {
        // SIGTERM (15) gives status 143 and SIGINT (2) gives 130; _exit runs no destructors or
        // atexit handlers.
        m_fnForceExit = [](int nSignal) { _exit(128 + nSignal); };
    }
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, s_anPipe) != 0) {
        return;
    }
    sem_init(&s_semRequested, 0, 0);
    sem_init(&s_semTaken, 0, 0);
    s_bStopping.store(false);
    m_pNotifier = new QSocketNotifier(s_anPipe[1], QSocketNotifier::Read, this);
    connect(m_pNotifier, &QSocketNotifier::activated, this, [this] {
        char c = 0;
        [[maybe_unused]] const ssize_t n = read(s_anPipe[1], &c, 1);
        sem_post(&s_semTaken);
        emit TerminationRequested();
    });
    m_watchdog = std::thread([this] { WatchForStalls(); });
    // The handlers go in last, since they use the socket pair and the semaphores at once.
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

TerminationWatcher::~TerminationWatcher() {
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
    if (m_watchdog.joinable()) {
        s_bStopping.store(true);
        // The watchdog may be in either wait, so both semaphores are posted, after the flag it
        // tests on waking.
        sem_post(&s_semRequested);
        sem_post(&s_semTaken);
        m_watchdog.join();
        sem_destroy(&s_semRequested);
        sem_destroy(&s_semTaken);
    }
    for (int& fd : s_anPipe) {
        if (fd >= 0) {
            close(fd);
            fd = -1;
        }
    }
}

void TerminationWatcher::WatchForStalls() {
    for (;;) {
        WaitRetrying(s_semRequested);
        if (s_bStopping.load()) {
            return;
        }
        if (!WaitFor(s_semTaken, m_nGraceMs)) {
            m_fnForceExit(s_nSignal.load());
            return;
        }
        if (s_bStopping.load()) {
            return;
        }
    }
}
