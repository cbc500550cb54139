#include "InstanceClient.h"

#include "InstanceFolder.h"
#include "InstanceProtocol.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>

namespace {
enum class Answer { Yes, No, Stale };

Answer Ask(const QString& strSocket, const QByteArray& question) {
    QLocalSocket socket;
    const QDeadlineTimer deadline(InstanceProtocol::kAnswerTimeoutMs);
    socket.connectToServer(strSocket);
    if (!socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) {
        const auto error = socket.error();
        return error == QLocalSocket::ConnectionRefusedError ||
                       error == QLocalSocket::ServerNotFoundError
                   ? Answer::Stale
                   : Answer::No;
    }
    if (!InstanceProtocol::PeerIsSameUser(socket)) {
        return Answer::No;
    }
    socket.write(question);
    if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) {
        return Answer::No;
    }
    QByteArray answer;
    while (!answer.contains('\n') && !deadline.hasExpired()) {
        if (!socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            break;
        }
        answer += socket.readAll();
    }
    socket.abort();
    return answer.startsWith("1\n") ? Answer::Yes : Answer::No;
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
    const QString strFullPath = QDir::cleanPath(QFileInfo(strFileName).absoluteFilePath());
    const QByteArray question = InstanceProtocol::MakeQuestion(strFullPath);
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
