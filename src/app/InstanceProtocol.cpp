/*
 * Builds and reads the question sent between two copies, and checks who is at the other end of a
 * socket. ParseQuestion keeps no state, so it can be called again on the whole buffer each time
 * more bytes arrive.
 */
#include "InstanceProtocol.h"

#include <sys/socket.h>
#include <unistd.h>

namespace InstanceProtocol {

QByteArray MakeQuestion(const QString& strFullPath) {
    QByteArray bytes(kMessage);
    bytes += '\n';
    bytes += strFullPath.toUtf8();
    bytes += '\n';
    return bytes;
}

bool ParseQuestion(const QByteArray& bytes, QString& strPath, bool& bMalformed) {
    bMalformed = false;
    const qsizetype nFirst = bytes.indexOf('\n');
    // No line feed yet means wait for more, unless the buffer has already passed the limit.
    if (nFirst < 0) {
        bMalformed = bytes.size() > kMaxQuestionBytes;
        return false;
    }
    if (bytes.left(nFirst) != QByteArray(kMessage)) {
        bMalformed = true;
        return false;
    }
    const qsizetype nSecond = bytes.indexOf('\n', nFirst + 1);
    if (nSecond < 0) {
        bMalformed = bytes.size() > kMaxQuestionBytes;
        return false;
    }
    // For a path of 5 bytes, nFirst is 19 and nSecond 25, so 25 - 19 - 1 = 5 bytes are taken.
    strPath = QString::fromUtf8(bytes.mid(nFirst + 1, nSecond - nFirst - 1));
    return true;
}

bool PeerIsSameUser(int fd) {
    if (fd < 0) {
        return false;
    }
    struct ucred cred {};
    socklen_t len = sizeof(cred);
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) {
        return false;
    }
    return cred.uid == getuid();
}

} // namespace InstanceProtocol
