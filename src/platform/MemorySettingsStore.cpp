/*
 * Keeps the values of all sections in one map, each as a variant that remembers its type. Writes
 * go through Store, which also records the order of first writes; reads go through Find. A read
 * gives nothing both for a missing key and for a value of another type, as no conversion is made.
 */
#include "MemorySettingsStore.h"

namespace {
// Section "Options" and key "Units" give "Options/Units", the form that WriteOrder also reports.
std::string MakeKey(std::string_view section, std::string_view key) {
    std::string k(section);
    k += '/';
    k += key;
    return k;
}
} // namespace

// The pointer leads into the map itself. Adding other keys does not move it, but a later write to
// the same key changes the value behind it.
const MemorySettingsStore::Value* MemorySettingsStore::Find(std::string_view section,
                                                            std::string_view key) const {
    auto it = m_mapValues.find(MakeKey(section, key));
    return it == m_mapValues.end() ? nullptr : &it->second;
}

void MemorySettingsStore::Store(std::string_view section, std::string_view key, Value value) {
    std::string k = MakeKey(section, key);
    // The key is passed as an lvalue, so the map copies it and it can still be moved into the
    // order list below. Overwriting replaces the value, even by one of another type, and keeps the
    // key's first place in that list.
    auto [it, inserted] = m_mapValues.insert_or_assign(k, std::move(value));
    if (inserted) {
        m_lstWriteOrder.push_back(std::move(k));
    }
}

bool MemorySettingsStore::Contains(std::string_view section, std::string_view key) const {
    return Find(section, key) != nullptr;
}

std::optional<int> MemorySettingsStore::ReadInt(std::string_view section,
                                                std::string_view key) const {
    const Value* v = Find(section, key);
    // A number stored as the string "1" is not read as an integer.
    if (v == nullptr || !std::holds_alternative<int>(*v)) {
        return std::nullopt;
    }
    return std::get<int>(*v);
}

std::optional<std::string> MemorySettingsStore::ReadString(std::string_view section,
                                                           std::string_view key) const {
    const Value* v = Find(section, key);
    if (v == nullptr || !std::holds_alternative<std::string>(*v)) {
        return std::nullopt;
    }
    return std::get<std::string>(*v);
}

std::optional<std::vector<unsigned char>>
MemorySettingsStore::ReadBinary(std::string_view section, std::string_view key) const {
    const Value* v = Find(section, key);
    if (v == nullptr || !std::holds_alternative<std::vector<unsigned char>>(*v)) {
        return std::nullopt;
    }
    return std::get<std::vector<unsigned char>>(*v);
}

void MemorySettingsStore::WriteInt(std::string_view section, std::string_view key, int value) {
    Store(section, key, value);
}

void MemorySettingsStore::WriteString(std::string_view section, std::string_view key,
                                      std::string_view value) {
    // The view is copied into a string of its own, so the caller's text need not outlive the call.
    Store(section, key, std::string(value));
}

void MemorySettingsStore::WriteBinary(std::string_view section, std::string_view key,
                                      const std::vector<unsigned char>& value) {
    Store(section, key, value);
}
