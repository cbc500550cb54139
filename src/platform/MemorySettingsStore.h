#pragma once

#include "SettingsStore.h"

#include <map>
#include <variant>

// A settings store held in memory, for tests and for runs that must not touch the user's file.
class MemorySettingsStore final : public SettingsStore {
public:
    using Value = std::variant<int, std::string, std::vector<unsigned char>>;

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

    // Keys in the order they were first written, as "Section/Key".
    const std::vector<std::string>& WriteOrder() const { return m_lstWriteOrder; }
    bool Contains(std::string_view section, std::string_view key) const;

private:
    const Value* Find(std::string_view section, std::string_view key) const;
    void Store(std::string_view section, std::string_view key, Value value);

    std::map<std::string, Value, std::less<>> m_mapValues;
    std::vector<std::string> m_lstWriteOrder;
};
