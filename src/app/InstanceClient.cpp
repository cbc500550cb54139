/*
 * Offers a file name to the copies of the program that are already running and tells whether one
 * took it. The socket files in a folder stand for those copies; Ask connects to one, sends the
 * question and reads the answer line, with one time limit for sending and reading together. Only
 * "1" with a line end counts as consent, and a socket that nobody listens on is deleted on the
 * way.
 */
#include "InstanceClient.h"

#include "InstanceFolder.h"
#include "InstanceProtocol.h"
#include "LocalSocketAddress.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Stale is kept apart from No because it alone lets the caller remove the socket file.
enum class Answer { Yes, No, Stale };

class SocketHandle final {
public:
    explicit SocketHandle(int fd) : m_nFd(fd) {}
    ~SocketHandle() {
        if (m_nFd >= 0) {
            close(m_nFd);
        }
    }
    SocketHandle(const SocketHandle&) = delete;
    SocketHandle& operator=(const SocketHandle&) = delete;
    int Get() const { return m_nFd; }

private:
    int m_nFd;
};

// Waits until the socket can be read or written, as `events` asks; false once the time is up.
bool WaitFor(int fd, short events, const QDeadlineTimer& deadline) {
    for (;;) {
        // Measured afresh on each turn, so a signal that interrupts poll does not lengthen the
        // wait.
        const qint64 nLeft = deadline.remainingTime();
        if (nLeft == 0) {
            return false;
        }
        pollfd pfd{fd, events, 0};
        const int n = poll(&pfd, 1, static_cast<int>(nLeft));
        if (n > 0) {
            return true;
        }
        if (n == 0 || errno != EINTR) {
            return false;
        }
    }
}

bool SendAll(int fd, const QByteArray& bytes, const QDeadlineTimer& deadline) {
    qsizetype nSent = 0;
    while (nSent < bytes.size()) {
        // MSG_NOSIGNAL turns a closed far end into an error return instead of a SIGPIPE, which by
        // default ends the program. One call may take only part of the bytes; nSent marks where
        // the next begins.
        const ssize_t n = send(fd, bytes.constData() + nSent,
                               static_cast<size_t>(bytes.size() - nSent), MSG_NOSIGNAL);
        if (n > 0) {
            nSent += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN && WaitFor(fd, POLLOUT, deadline)) {
            continue;
        } else {
            return false;
        }
    }
    return true;
}

// What came before the copy closed its end, the first line end or the end of the time.
QByteArray ReceiveLine(int fd, const QDeadlineTimer& deadline) {
    QByteArray answer;
    while (!answer.contains('\n')) {
        char buffer[64];
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            answer.append(buffer, n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN && WaitFor(fd, POLLIN, deadline)) {
            continue;
        } else {
            break;
        }
    }
    return answer;
}

Answer Ask(const QString& strSocket, const QByteArray& question) {
    const QDeadlineTimer deadline(InstanceProtocol::kAnswerTimeoutMs);
    sockaddr_un addr{};
    if (!MakeLocalSocketAddress(strSocket, addr)) {
        return Answer::No;
    }
    const SocketHandle socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket.Get() < 0) {
        return Answer::No;
    }
    // Other errors leave the socket file alone: a live copy whose connection queue is full gives
    // EAGAIN, which counts as No.
    if (connect(socket.Get(), reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) != 0) {
        // Nobody listens on a socket file a copy left behind when it ended.
        return errno == ECONNREFUSED || errno == ENOENT ? Answer::Stale : Answer::No;
    }
    if (!InstanceProtocol::PeerIsSameUser(socket.Get()) ||
        !SendAll(socket.Get(), question, deadline)) {
        return Answer::No;
    }
    // A "1" that arrives without its line end is No, and so is "10" with one.
    return ReceiveLine(socket.Get(), deadline).startsWith("1\n") ? Answer::Yes : Answer::No;
}
} // namespace

namespace InstanceClient {

bool AnyRunningInstance(const QString& strFolder) {
    return !InstanceFolder::Sockets(strFolder).isEmpty();
}

bool HandOverToRunningInstance(const QString& strFolder, const QString& strFileName) {
    if (strFileName.isEmpty()) {
        return false;
    }
    // The other copy may have a different working directory, so a relative name is made absolute
    // before it is sent.
    const QString strFullPath = QDir::cleanPath(QFileInfo(strFileName).absoluteFilePath());
    const QByteArray question = InstanceProtocol::MakeQuestion(strFullPath);
    // Each copy asked gets a time limit of its own, and the first Yes ends the search.
    for (const QString& strSocket : InstanceFolder::Sockets(strFolder)) {
        switch (Ask(strSocket, question)) {
        case Answer::Yes:
            return true;
        case Answer::Stale:
            QFile::remove(strSocket);
            break;
        case Answer::No:
            break;
        }
    }
    return false;
}

} // namespace InstanceClient
