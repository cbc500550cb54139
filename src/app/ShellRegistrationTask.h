#pragma once

#include <QString>

#include <memory>
#include <thread>

// Runs WriteShellEntries on a thread of its own at idle priority, sharing nothing with the
// program: the store's path and the program's path go over as copies.
class ShellRegistrationTask final {
public:
    ShellRegistrationTask(QString storePath, QString programPath);
    // Waits a moment for the registration to finish; one that hangs (a stuck file system) is
    // left to end with the process, which it cannot harm: it holds only its own data.
    ~ShellRegistrationTask();
    ShellRegistrationTask(const ShellRegistrationTask&) = delete;
    ShellRegistrationTask& operator=(const ShellRegistrationTask&) = delete;

    // True once the registration is done, waiting at most `ms` milliseconds for it.
    bool WaitFinished(int ms);

    static constexpr int kExitWaitMs = 2000;

private:
    struct State;
    std::shared_ptr<State> m_pState;
    std::thread m_thread;
};
