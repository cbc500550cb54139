#pragma once

#include "platform/SettingsStore.h"

#include <QString>

#include <memory>

class QSettings;

// The user's settings in an INI file: one group per section, integers as integers, binary
// values as byte arrays, strings as UTF-8.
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

    // Writes pending changes to the file.
    void Sync();
    QString FilePath() const;

private:
    std::unique_ptr<QSettings> m_pSettings;
};
