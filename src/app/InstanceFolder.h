#pragma once

#include <QString>
#include <QStringList>

// The per-user folder where every running copy keeps its socket: $XDG_RUNTIME_DIR/Orvane32Class,
// or /tmp/Orvane32Class-<uid> when the session has no runtime folder. Only the user may enter.
class InstanceFolder final {
public:
    static constexpr const char* kClassName = "Orvane32Class";
    static constexpr const char* kSocketSuffix = ".sock";

    // The folder's path for this user, whether it exists or not.
    static QString DefaultPath();

    // Creates the folder with mode 0700, or checks an existing one: a real folder (not a link),
    // owned by this user, open to nobody else. False when it cannot be made safe.
    static bool Prepare(const QString& strFolder);

    // The socket files in the folder, in name order.
    static QStringList Sockets(const QString& strFolder);

    // The socket name of this process.
    static QString SocketPathFor(const QString& strFolder, qint64 nPid);
};
