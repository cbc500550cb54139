#pragma once

#include <QObject>
#include <QString>

#include <deque>
#include <functional>

class InstanceQuestion;
class QSocketNotifier;
class QTimer;

// The answering side of the single-instance question: a socket in the instance folder that
// tells another copy of this user whether the active document shows a given file.
class InstanceServer final : public QObject {
    Q_OBJECT
public:
    using ShowsFile = std::function<bool(const QString& strFullPath)>;
    using BringToFront = std::function<void()>;

    InstanceServer(ShowsFile fnShowsFile, BringToFront fnBringToFront, QObject* pParent = nullptr);
    ~InstanceServer() override;
    InstanceServer(const InstanceServer&) = delete;
    InstanceServer& operator=(const InstanceServer&) = delete;

    // Beyond this many connections that have not finished their question, the oldest is
    // dropped, so that a flood of silent peers cannot take every file handle.
    static constexpr int kMaxOpenQuestions = 16;
    // How often a server that stopped listening is started again.
    static constexpr int kRelistenIntervalMs = 1000;

    // Listens in the folder (prepared by the caller) under this process's id, and goes on
    // listening: the server stops when a connection cannot be accepted (no file handle
    // left), so it is started again as soon as it can be.
    bool Listen(const QString& strFolder);
    QString SocketPath() const { return m_strSocketPath; }
    int OpenQuestionCount() const { return static_cast<int>(m_lstOpen.size()); }

private:
    bool StartListening();
    void StopListening();
    void OnNewConnection();
    void OnReadyRead(InstanceQuestion* pQuestion);
    void Forget(InstanceQuestion* pQuestion);
    void Drop(InstanceQuestion* pQuestion);

    ShowsFile m_fnShowsFile;
    BringToFront m_fnBringToFront;
    int m_nListenFd = -1;
    QSocketNotifier* m_pAccept = nullptr;
    QTimer* m_pRelisten;
    QString m_strFolder;
    QString m_strSocketPath;
    std::deque<InstanceQuestion*> m_lstOpen; // oldest first
};
