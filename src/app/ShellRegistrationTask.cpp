/*
 * Writes the shell entries on a background thread and bounds how long the owner waits for them.
 * The constructor starts the thread, which reports completion through a State that both sides own,
 * so the thread may outlive the object. The destructor waits up to kExitWaitMs and then joins or
 * detaches.
 */
#include "ShellRegistrationTask.h"

#include "ShellRegistration.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {
constexpr int kNiceness = 19;
} // namespace

struct ShellRegistrationTask::State {
    std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_bDone = false;
};

ShellRegistrationTask::ShellRegistrationTask(QString storePath, QString programPath)
    : m_pState(std::make_shared<State>()) {
    m_thread = std::thread(
        [state = m_pState, storePath = std::move(storePath), programPath = std::move(programPath)] {
            // Idle priority: the registration never takes time from the window. Where the
            // system refuses, it runs at the normal priority.
            const sched_param param{};
            pthread_setschedparam(pthread_self(), SCHED_IDLE, &param);
            ClassStore store(storePath);
            WriteShellEntries(store, programPath);
            // The flag changes under the mutex, so a waiter cannot test it, miss the notification
            // and then sleep for the full time.
            const std::lock_guard lock(state->m_mutex);
            state->m_bDone = true;
            state->m_finished.notify_all();
        });
}

ShellRegistrationTask::~ShellRegistrationTask() {
    if (WaitFinished(kExitWaitMs)) {
        m_thread.join();
    } else {
        // A std::thread destroyed while still joinable would call std::terminate.
        m_thread.detach();
    }
}

bool ShellRegistrationTask::WaitFinished(int ms) {
    std::unique_lock lock(m_pState->m_mutex);
    return m_pState->m_finished.wait_for(lock, std::chrono::milliseconds(ms),
                                         [this] { return m_pState->m_bDone; });
}
