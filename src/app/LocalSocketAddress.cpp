/*
 * Turns a file path into a Unix socket address; the path must be shorter than sun_path, so the
 * cleared structure still ends it with a zero byte.
 */
#include "LocalSocketAddress.h"

#include <QFile>

#include <cstring>
#include <sys/socket.h>

bool MakeLocalSocketAddress(const QString& strPath, sockaddr_un& addr) {
    const QByteArray path = QFile::encodeName(strPath);
    addr = sockaddr_un{};
    addr.sun_family = AF_UNIX;
    if (path.isEmpty() || static_cast<size_t>(path.size()) >= sizeof(addr.sun_path)) {
        return false;
    }
    std::memcpy(addr.sun_path, path.constData(), static_cast<size_t>(path.size()));
    return true;
}
