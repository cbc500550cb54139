#include "InstanceServer.h"

#include "InstanceFolder.h"
#include "InstanceProtocol.h"
#include "LocalSocketAddress.h"

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

// One asking copy's connection: its socket and what it has sent so far.
class InstanceQuestion final : public QObject {
public:
    InstanceQuestion(int fd, QObject* pParent)
        : QObject(pParent), m_nFd(fd),
          m_pNotifier(new QSocketNotifier(fd, QSocketNotifier::Read, this)) {}
    ~InstanceQuestion() override { Close(); }
    InstanceQuestion(const InstanceQuestion&) = delete;
    InstanceQuestion& operator=(const InstanceQuestion&) = delete;

    int Fd() const { return m_nFd; }
    QSocketNotifier* Notifier() const { return m_pNotifier; }
    QByteArray& Buffered() { return m_buffered; }

    // Gives the handle back at once; the object itself goes later.
    void Close() {
        if (m_nFd >= 0) {
            m_pNotifier->setEnabled(false);
            close(m_nFd);
            m_nFd = -1;
        }
    }

private:
    int m_nFd;
    QSocketNotifier* m_pNotifier;
    QByteArray m_buffered;
};

InstanceServer::InstanceServer(ShowsFile fnShowsFile, BringToFront fnBringToFront, QObject* pParent)
    : QObject(pParent), m_fnShowsFile(std::move(fnShowsFile)),
      m_fnBringToFront(std::move(fnBringToFront)), m_pRelisten(new QTimer(this)) {
    m_pRelisten->setInterval(kRelistenIntervalMs);
    connect(m_pRelisten, &QTimer::timeout, this, [this] {
        if (m_nListenFd < 0) {
            StartListening();
        }
    });
}

InstanceServer::~InstanceServer() {
    StopListening();
}

bool InstanceServer::Listen(const QString& strFolder) {
    m_strFolder = strFolder;
    if (!StartListening()) {
        return false;
    }
    m_pRelisten->start();
    return true;
}

bool InstanceServer::StartListening() {
    const QString strPath =
        InstanceFolder::SocketPathFor(m_strFolder, QCoreApplication::applicationPid());
    sockaddr_un addr{};
    if (!MakeLocalSocketAddress(strPath, addr)) {
        return false;
    }
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return false;
    }
    // A socket left under this id by a copy that died is stale by definition.
    unlink(addr.sun_path);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) != 0) {
        close(fd);
        return false;
    }
    // Only this user may connect; the folder is private as well.
    if (chmod(addr.sun_path, S_IRUSR | S_IWUSR) != 0 || listen(fd, SOMAXCONN) != 0) {
        close(fd);
        unlink(addr.sun_path);
        return false;
    }
    m_nListenFd = fd;
    m_strSocketPath = strPath;
    delete m_pAccept;
    m_pAccept = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_pAccept, &QSocketNotifier::activated, this, &InstanceServer::OnNewConnection);
    return true;
}

void InstanceServer::StopListening() {
    if (m_nListenFd < 0) {
        return;
    }
    // Only switched off: this may run inside the notifier's own signal, and with no file
    // handle left. A new one takes its place when listening starts again.
    m_pAccept->setEnabled(false);
    close(m_nListenFd);
    m_nListenFd = -1;
    if (!m_strSocketPath.isEmpty()) {
        QFile::remove(m_strSocketPath);
    }
}

void InstanceServer::OnNewConnection() {
    while (m_nListenFd >= 0) {
        const int fd = accept4(m_nListenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) {
                continue;
            }
            // No handle left for the connection (or worse): the waiting connection would
            // wake this loop for ever, so the server stops until the next restart.
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                StopListening();
            }
            return;
        }
        if (!InstanceProtocol::PeerIsSameUser(fd)) {
            close(fd);
            continue;
        }
        auto* pQuestion = new InstanceQuestion(fd, this);
        // A peer that never finishes its question is dropped after the answer time, or
        // sooner when too many such peers wait.
        QTimer::singleShot(InstanceProtocol::kAnswerTimeoutMs * 4, pQuestion,
                           [this, pQuestion] { Drop(pQuestion); });
        if (static_cast<int>(m_lstOpen.size()) >= kMaxOpenQuestions) {
            Drop(m_lstOpen.front());
        }
        m_lstOpen.push_back(pQuestion);
        connect(pQuestion->Notifier(), &QSocketNotifier::activated, this,
                [this, pQuestion] { OnReadyRead(pQuestion); });
        OnReadyRead(pQuestion);
    }
}

void InstanceServer::Forget(InstanceQuestion* pQuestion) {
    std::erase(m_lstOpen, pQuestion);
}

void InstanceServer::Drop(InstanceQuestion* pQuestion) {
    Forget(pQuestion);
    pQuestion->Close();
    pQuestion->deleteLater();
}

void InstanceServer::OnReadyRead(InstanceQuestion* pQuestion) {
    if (pQuestion->Fd() < 0) {
        return;
    }
    QByteArray& buffered = pQuestion->Buffered();
    bool bEnded = false;
    for (;;) {
        char buffer[4096];
        const ssize_t n = recv(pQuestion->Fd(), buffer, sizeof buffer, 0);
        if (n > 0) {
            buffered.append(buffer, n);
            if (buffered.size() > InstanceProtocol::kMaxQuestionBytes) {
                break;
            }
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        }
        // The peer has sent all it will: what it sent may still be a whole question.
        bEnded = true;
        break;
    }
    QString strPath;
    bool bMalformed = false;
    if (!InstanceProtocol::ParseQuestion(buffered, strPath, bMalformed)) {
        if (bMalformed || bEnded) {
            Drop(pQuestion);
        }
        return;
    }
    const bool bShows = m_fnShowsFile && m_fnShowsFile(strPath);
    // Two bytes on a fresh connection: the socket's buffer takes them at once.
    const char* pszAnswer = bShows ? "1\n" : "0\n";
    send(pQuestion->Fd(), pszAnswer, 2, MSG_NOSIGNAL);
    Drop(pQuestion);
    // The asking copy cannot raise another program's window; the copy that answers does.
    if (bShows && m_fnBringToFront) {
        m_fnBringToFront();
    }
}
