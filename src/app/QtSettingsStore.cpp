#include "QtSettingsStore.h"

#include <QByteArray>
#include <QSettings>
#include <QStandardPaths>

namespace {
QString KeyOf(std::string_view section, std::string_view key) {
    return QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size())) +
           QLatin1Char('/') + QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}
} // namespace

QString QtSettingsStore::DefaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Varnelhouse/Orvane32.ini");
}

QtSettingsStore::QtSettingsStore(const QString& strPath)
    : m_pSettings(std::make_unique<QSettings>(strPath, QSettings::IniFormat)) {}

QtSettingsStore::~QtSettingsStore() {
    m_pSettings->sync();
}

std::optional<int> QtSettingsStore::ReadInt(std::string_view section, std::string_view key) const {
    const QVariant value = m_pSettings->value(KeyOf(section, key));
    if (!value.isValid()) {
        return std::nullopt;
    }
    bool bOk = false;
    const int n = value.toInt(&bOk);
    if (!bOk) {
        return std::nullopt;
    }
    return n;
}

std::optional<std::string> QtSettingsStore::ReadString(std::string_view section,
                                                       std::string_view key) const {
    const QVariant value = m_pSettings->value(KeyOf(section, key));
    if (!value.isValid()) {
        return std::nullopt;
    }
    return value.toString().toStdString();
}

std::optional<std::vector<unsigned char>> QtSettingsStore::ReadBinary(std::string_view section,
                                                                      std::string_view key) const {
    const QVariant value = m_pSettings->value(KeyOf(section, key));
    if (!value.isValid() || value.typeId() != QMetaType::QByteArray) {
        return std::nullopt;
    }
    const QByteArray bytes = value.toByteArray();
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

void QtSettingsStore::WriteInt(std::string_view section, std::string_view key, int value) {
    m_pSettings->setValue(KeyOf(section, key), value);
}

void QtSettingsStore::WriteString(std::string_view section, std::string_view key,
                                  std::string_view value) {
    m_pSettings->setValue(KeyOf(section, key),
                          QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
}

void QtSettingsStore::WriteBinary(std::string_view section, std::string_view key,
                                  const std::vector<unsigned char>& value) {
    m_pSettings->setValue(KeyOf(section, key),
                          QByteArray(reinterpret_cast<const char*>(value.data()),
                                     static_cast<qsizetype>(value.size())));
}

void QtSettingsStore::Sync() {
    m_pSettings->sync();
}

QString QtSettingsStore::FilePath() const {
    return m_pSettings->fileName();
}
