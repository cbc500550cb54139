#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

// An event that stays signalled until reset, for two threads that hand work back and forth.
class ManualResetEvent final {
public:
    ManualResetEvent() = default;
    ManualResetEvent(const ManualResetEvent&) = delete;
    ManualResetEvent& operator=(const ManualResetEvent&) = delete;

    void Set();
    void Reset();
    void Wait();
    // True when the event was signalled within `timeout`.
    bool WaitFor(std::chrono::milliseconds timeout);

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_bSignalled = false;
};
