/*
 * Keeps all settings in a map that is filled from the INI file once, at construction. Reads and
 * writes touch only that map, and Write marks the store as changed when a value really differs.
 * Sync then has WriteReplacement write the whole map to a temporary file and check it, and renames
 * that file over the old one. The changed mark is cleared only after the rename, so after a
 * failure the next Sync, or the destructor, tries again.
 */
#include "QtSettingsStore.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
// QSettings reads the slash as the border between group and key, so section "A" and key "B" become
// "A/B". The sizes are passed along because a string_view need not end in a zero byte.
QString KeyOf(std::string_view section, std::string_view key) {
    return QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size())) +
           QLatin1Char('/') + QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

// The INI file keeps no kinds but byte arrays and lists: an integer reads back as its text.
bool SameStoredValue(const QVariant& a, const QVariant& b) {
    // Byte arrays and lists must match in kind as well as in content; only the remaining kinds are
    // compared as text, so the integer 5 equals the text "5".
    const bool bBytesA = a.typeId() == QMetaType::QByteArray;
    const bool bBytesB = b.typeId() == QMetaType::QByteArray;
    if (bBytesA || bBytesB) {
        return bBytesA && bBytesB && a.toByteArray() == b.toByteArray();
    }
    const bool bListA = a.typeId() == QMetaType::QStringList;
    const bool bListB = b.typeId() == QMetaType::QStringList;
    if (bListA || bListB) {
        return bListA && bListB && a.toStringList() == b.toStringList();
    }
    return a.toString() == b.toString();
}

// Flushes a written file to the disk; false (errno set) when the disk refuses.
bool SyncFileToDisk(const QString& strPath) {
    const int fd = ::open(QFile::encodeName(strPath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool bOk = ::fsync(fd) == 0;
    // close may change errno, and WriteReplacement builds its error text from the value fsync
    // left.
    const int err = errno;
    ::close(fd);
    errno = err;
    return bOk;
}

// Returns nothing on purpose: it runs after the rename, when the new file is already in place and
// there is nothing to take back.
void SyncFolderToDisk(const QString& strFolder) {
    const int fd =
        ::open(QFile::encodeName(strFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd); // the rename's own durability; the file's content is safe already
        ::close(fd);
    }
}
} // namespace

QString QtSettingsStore::DefaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Varnelhouse/Orvane32.ini");
}

QtSettingsStore::QtSettingsStore(const QString& strPath) : m_strPath(strPath) {
    const QSettings file(strPath, QSettings::IniFormat);
    for (const QString& strKey : file.allKeys()) {
        m_values.insert(strKey, file.value(strKey));
    }
}

QtSettingsStore::~QtSettingsStore() {
    // The result is lost here, so a caller that wants to report a failed save has to call Sync
    // itself beforehand.
    Sync();
}

std::optional<int> QtSettingsStore::ReadInt(std::string_view section, std::string_view key) const {
    const QVariant value = m_values.value(KeyOf(section, key));
    if (!value.isValid()) {
        return std::nullopt;
    }
    bool bOk = false;
    // A number loaded from the file is held as text and parsed here: "12" gives 12, while "abc" or
    // a number too large for int counts as not set.
    const int n = value.toInt(&bOk);
    if (!bOk) {
        return std::nullopt;
    }
    return n;
}

std::optional<std::string> QtSettingsStore::ReadString(std::string_view section,
                                                       std::string_view key) const {
    const QVariant value = m_values.value(KeyOf(section, key));
    if (!value.isValid()) {
        return std::nullopt;
    }
    return value.toString().toStdString();
}

std::optional<std::vector<unsigned char>> QtSettingsStore::ReadBinary(std::string_view section,
                                                                      std::string_view key) const {
    const QVariant value = m_values.value(KeyOf(section, key));
    // Text under this key is not converted to bytes; it counts as not set.
    if (!value.isValid() || value.typeId() != QMetaType::QByteArray) {
        return std::nullopt;
    }
    const QByteArray bytes = value.toByteArray();
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

void QtSettingsStore::Write(std::string_view section, std::string_view key, QVariant value) {
    // A new key gets an invalid QVariant here, whose type differs from that of the value passed
    // in, so the test below lets the write through.
    QVariant& slot = m_values[KeyOf(section, key)];
    // The types are compared too. An integer loaded as the text "5" therefore differs from a
    // written 5: the first such write replaces it and marks the store as changed, and a second one
    // does nothing.
    if (slot.typeId() == value.typeId() && slot == value) {
        return;
    }
    slot = std::move(value);
    m_bDirty = true;
}

void QtSettingsStore::WriteInt(std::string_view section, std::string_view key, int value) {
    Write(section, key, value);
}

void QtSettingsStore::WriteString(std::string_view section, std::string_view key,
                                  std::string_view value) {
    Write(section, key, QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
}

void QtSettingsStore::WriteBinary(std::string_view section, std::string_view key,
                                  const std::vector<unsigned char>& value) {
    Write(section, key,
          QByteArray(reinterpret_cast<const char*>(value.data()),
                     static_cast<qsizetype>(value.size())));
}

bool QtSettingsStore::WriteReplacement(const QString& strTemp) {
    {
        QSettings out(strTemp, QSettings::IniFormat);
        out.clear();
        for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
            out.setValue(it.key(), it.value());
        }
        // setValue does not wait for the file, so the status means little until sync has tried to
        // write.
        out.sync();
        if (out.status() != QSettings::NoError) {
            m_strError = QStringLiteral("the file could not be written");
            return false;
        }
    }
    // The INI writer does not notice every failed write (a full disk at its last flush):
    // what reached the file must read back as every value.
    const QSettings back(strTemp, QSettings::IniFormat);
    const QStringList lstKeys = back.allKeys();
    // Equal counts, together with each key of the map being found below, prove that the file holds
    // no additional keys either.
    bool bSame = back.status() == QSettings::NoError && lstKeys.size() == m_values.size();
    for (auto it = m_values.cbegin(); bSame && it != m_values.cend(); ++it) {
        bSame = back.contains(it.key()) && SameStoredValue(back.value(it.key()), it.value());
    }
    if (!bSame) {
        m_strError = QStringLiteral("the disk may be full");
        return false;
    }
    if (!SyncFileToDisk(strTemp)) {
        m_strError = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

// Each failure leaves the store marked as changed and the old file untouched, with the reason in
// m_strError.
bool QtSettingsStore::Sync() {
    if (!m_bDirty) {
        return true;
    }
    const QFileInfo info(m_strPath);
    const QString strFolder = info.absolutePath();
    if (!QDir().mkpath(strFolder)) {
        m_strError = QStringLiteral("its folder could not be made");
        return false;
    }
    // A fresh name beside the file, so the replacement is one rename on the same disk.
    QString strTemp;
    {
        QTemporaryFile reserve(strFolder + QLatin1Char('/') + info.fileName() +
                               QStringLiteral(".XXXXXX"));
        // The object only reserves the name. Its file must outlive this block, because
        // WriteReplacement fills it by path; from here on the failure branch below has to remove
        // it.
        reserve.setAutoRemove(false);
        if (!reserve.open()) {
            m_strError = reserve.errorString();
            return false;
        }
        strTemp = reserve.fileName();
    }
    // The rename brings the temporary file's own permissions along, so they must be right before
    // it. A first save has nothing to copy and keeps those QTemporaryFile gave.
    if (info.exists()) {
        QFile::setPermissions(strTemp, QFile::permissions(m_strPath)); // as the file had them
    }
    const bool bWritten = WriteReplacement(strTemp);
    // std::rename replaces an existing target in one step, whereas QFile::rename refuses when the
    // target exists.
    if (!bWritten || std::rename(QFile::encodeName(strTemp).constData(),
                                 QFile::encodeName(m_strPath).constData()) != 0) {
        // When WriteReplacement failed it has already set the reason. Otherwise errno belongs to
        // the rename and must be read before the removal below can change it.
        if (bWritten) {
            m_strError = QString::fromLocal8Bit(std::strerror(errno));
        }
        QFile::remove(strTemp);
        return false;
    }
    SyncFolderToDisk(strFolder);
    m_bDirty = false;
    m_strError.clear();
    return true;
}
