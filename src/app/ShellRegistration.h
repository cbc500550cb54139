#pragma once

#include <QString>

#include <array>
#include <map>
#include <optional>
#include <string>

// The class store: what other programs read to find the program's document class, its
// object server and its shell verbs. A file of our own, one group per key path with the
// key's default value under kDefaultName; $XDG_DATA_HOME/Orvane32/classes.ini unless a test
// names another.
class ClassStore final {
public:
    static constexpr const char* kDefaultName = "Default";
    static QString DefaultPath();

    explicit ClassStore(QString path);
    // False when an existing file cannot be read; the store is empty then.
    bool Load();
    // Writes every key back; false when the file could not be replaced (it is left as it was).
    // A file that already holds exactly this is not written again.
    bool Save();

    bool HasKey(const std::string& key) const { return m_keys.count(key) != 0; }
    // The key's default value; empty when it has none.
    std::string DefaultValue(const std::string& key) const;
    void SetDefaultValue(const std::string& key, const std::string& value);
    const std::map<std::string, std::string>& Keys() const { return m_keys; }

private:
    QString m_strPath;
    std::map<std::string, std::string> m_keys;
    // The file's text as last read or written; none when there was no file.
    std::optional<std::string> m_onDisk;
};

// The six texts a table's keys and values are expanded with, %1 to %6.
using ShellArguments = std::array<std::string, 6>;

// "%1".."%6" become the arguments and "%%" a single "%"; any other "%" stays as written.
std::string ExpandShellText(const std::string& text, const ShellArguments& args);

// The program's file-type entries and object server: the first table's values are written
// only where a key has none (or an empty one), the second table's always. Failures are
// silent: a store that cannot be written is left as it was, and the second table is skipped
// when the first could not be saved. `programPath` is the program's own file.
void WriteShellEntries(ClassStore& store, const QString& programPath);

// The document template's string: its parts, counted from 1, name the file type.
inline constexpr const char* kDocTemplateString =
    "Orvane32\n\nOrvane32 Document\n\n\nOrvane32.Document.1\nOrvane32 Document";
std::string DocTemplatePart(int part);
