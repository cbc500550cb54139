#pragma once

#include "platform/SettingsStore.h"

#include <QMap>
#include <QString>
#include <QVariant>

// The user's settings in an INI file: one group per section, integers as integers, binary
// values as byte arrays, strings as UTF-8. Changes stay in memory until Sync().
class QtSettingsStore final : public SettingsStore {
public:
    // $XDG_CONFIG_HOME/Varnelhouse/Orvane32.ini (~/.config when the variable is unset).
    static QString DefaultPath();

    explicit QtSettingsStore(const QString& strPath = DefaultPath());
    ~QtSettingsStore() override;
    QtSettingsStore(const QtSettingsStore&) = delete;
    QtSettingsStore& operator=(const QtSettingsStore&) = delete;

    std::optional<int> ReadInt(std::string_view section, std::string_view key) const override;
    std::optional<std::string> ReadString(std::string_view section,
                                          std::string_view key) const override;
    std::optional<std::vector<unsigned char>> ReadBinary(std::string_view section,
                                                         std::string_view key) const override;
    void WriteInt(std::string_view section, std::string_view key, int value) override;
    void WriteString(std::string_view section, std::string_view key,
                     std::string_view value) override;
    void WriteBinary(std::string_view section, std::string_view key,
                     const std::vector<unsigned char>& value) override;

    // Writes pending changes to the file: all of them are written beside it, checked and
    // synced to disk before they replace it, so a failed write leaves the old file whole.
    // False when the file could not be written; LastError() then says why.
    bool Sync();
    QString FilePath() const { return m_strPath; }
    QString LastError() const { return m_strError; }

private:
    void Write(std::string_view section, std::string_view key, QVariant value);
    bool WriteReplacement(const QString& strTemp);

    QString m_strPath;
    QMap<QString, QVariant> m_values;
    bool m_bDirty = false;
    QString m_strError;
};
