/*
 * Finds, secures and lists the folder where running copies meet. A caller takes the path from
 * DefaultPath, has Prepare accept it, and then builds its own socket name with SocketPathFor or
 * looks for other copies with Sockets.
 */
#include "InstanceFolder.h"

#include <QDir>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

QString InstanceFolder::DefaultPath() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        return QString::fromLocal8Bit(runtime) + QLatin1Char('/') + QString::fromLatin1(kClassName);
    }
    return QStringLiteral("/tmp/%1-%2").arg(QString::fromLatin1(kClassName)).arg(getuid());
}

bool InstanceFolder::Prepare(const QString& strFolder) {
    const QByteArray path = QFile::encodeName(strFolder);
    // An existing entry is no failure yet: the checks below decide whether it will do. They use
    // lstat, so a link fails the folder test even when it points to a folder.
    if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        return false;
    }
    struct stat st {};
    if (lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) {
        return false;
    }
    // Mode 0755 leaves 0055 under this mask, so the folder is narrowed to 0700.
    if ((st.st_mode & 0077) != 0 && chmod(path.constData(), 0700) != 0) {
        return false;
    }
    return true;
}

QStringList InstanceFolder::Sockets(const QString& strFolder) {
    const QDir dir(strFolder);
    QStringList lstPaths;
    // Qt counts sockets as system files, so without QDir::System the list would leave them out.
    const QStringList lstNames =
        dir.entryList({QStringLiteral("*") + QString::fromLatin1(kSocketSuffix)},
                      QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& strName : lstNames) {
        lstPaths.append(dir.filePath(strName));
    }
    return lstPaths;
}

QString InstanceFolder::SocketPathFor(const QString& strFolder, qint64 nPid) {
    return strFolder + QLatin1Char('/') + QString::number(nPid) +
           QString::fromLatin1(kSocketSuffix);
}
