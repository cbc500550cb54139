#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where the user's settings live: sections of named integers, strings and binary values.
// The window program backs it with an INI file; tests use MemorySettingsStore.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual std::optional<int> ReadInt(std::string_view section, std::string_view key) const = 0;
    virtual std::optional<std::string> ReadString(std::string_view section,
                                                  std::string_view key) const = 0;
    virtual std::optional<std::vector<unsigned char>> ReadBinary(std::string_view section,
                                                                 std::string_view key) const = 0;

    virtual void WriteInt(std::string_view section, std::string_view key, int value) = 0;
    virtual void WriteString(std::string_view section, std::string_view key,
                             std::string_view value) = 0;
    virtual void WriteBinary(std::string_view section, std::string_view key,
                             const std::vector<unsigned char>& value) = 0;

    int GetInt(std::string_view section, std::string_view key, int fallback) const {
        return ReadInt(section, key).value_or(fallback);
    }
};
