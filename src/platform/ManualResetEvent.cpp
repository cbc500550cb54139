/*
 * Guards one flag with a mutex and wakes all waiters when it is set. Waiting tests the flag
 * itself, so an earlier Set is not missed and a spurious wake-up is ignored.
 */
#include "ManualResetEvent.h"

void ManualResetEvent::Set() {
    {
        std::lock_guard lock(m_mutex);
        m_bSignalled = true;
    }
    m_cv.notify_all();
}

void ManualResetEvent::Reset() {
    std::lock_guard lock(m_mutex);
    m_bSignalled = false;
}

void ManualResetEvent::Wait() {
    std::unique_lock lock(m_mutex);
    m_cv.wait(lock, [this] { return m_bSignalled; });
}

bool ManualResetEvent::WaitFor(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    return m_cv.wait_for(lock, timeout, [this] { return m_bSignalled; });
}
