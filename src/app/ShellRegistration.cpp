/*
 * Registers the program's document class and file type in a text file of keys, each with one
 * default value. WriteShellEntries drives it: it takes the names from the document template
 * string, loads the ClassStore, and runs two tables through WriteTable, saving after each. The
 * first table fills only what is empty, the second overwrites. Keys and values in the tables are
 * patterns that ExpandShellText completes. Load has to come before Save, which writes the complete
 * set of keys and not just the changes.
 */
#include "ShellRegistration.h"

#include "docview/COrvane32Doc.h"
#include "docview/COrvane32View.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <string_view>

namespace {

// Both members are patterns: %1 to %6 stand for the arguments in the order WriteShellEntries lists
// them, and %% for a plain percent sign.
struct TableRow {
    const char* m_pszKey;
    const char* m_pszValue;
};

// Kept when already present.
constexpr TableRow kFirstTable[] = {
    {"%2", "%5"},
    {"%2\\Insertable", ""},
    {"%2\\protocol\\StdFileEditing\\verb\\0", "&Edit"},
    {"CLSID\\%1", "%5"},
    {"CLSID\\%1\\Verb\\0", "&Edit,0,2"},
    {"CLSID\\%1\\Verb\\1", "&Open,0,2"},
    {"CLSID\\%1\\Insertable", ""},
    {"CLSID\\%1\\MiscStatus", "0"},
};

// Always written.
constexpr TableRow kSecondTable[] = {
    {"%2\\CLSID", "%1"},
    {"%2\\protocol\\StdFileEditing\\server", "%3"},
    {"CLSID\\%1\\ProgID", "%2"},
    {"CLSID\\%1\\InprocHandler32", "ole32.dll"},
    {"CLSID\\%1\\LocalServer32", "%3"},
    {"CLSID\\%1\\AuxUserType\\2", "%4"},
    {"CLSID\\%1\\AuxUserType\\3", "%6"},
    {"CLSID\\%1\\DefaultIcon", "%3,1"},
    {"%2\\shell\\open\\command", "%3 \"%%1\""},
    {"%2\\shell\\print\\command", "%3 /p \"%%1\""},
    {"%2\\shell\\printto\\command", "%3 /pt \"%%1\" \"%%2\" \"%%3\" \"%%4\""},
};

template <size_t N>
void WriteTable(ClassStore& store, const TableRow (&table)[N], const ShellArguments& args,
                bool replace) {
    for (const TableRow& row : table) {
        const std::string key = ExpandShellText(row.m_pszKey, args);
        if (key.empty()) {
            continue;
        }
        // A missing key and one with an empty value look alike here. Rows with an empty value,
        // such as Insertable, are therefore set again to the same value, which changes nothing.
        if (replace || store.DefaultValue(key).empty()) {
            store.SetDefaultValue(key, ExpandShellText(row.m_pszValue, args));
        }
    }
}

// The store's text form: "[key path]" then "Default=value", one value a line. A line break
// or backslash in a value is written as \n or \\ so each value stays on its line.
std::string EscapeValue(const std::string& value) {
    std::string out;
    for (const char c : value) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += c;
        }
    }
    return out;
}

// Reads the escapes in pairs from the left, so an escaped backslash followed by the letter n gives
// a backslash and an n, not a line break. A single backslash at the very end is kept, and one
// before any other character is dropped.
std::string UnescapeValue(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[++i];
            out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

QString ClassStore::DefaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Orvane32/classes.ini");
}

ClassStore::ClassStore(QString path) : m_strPath(std::move(path)) {}

bool ClassStore::Load() {
    m_keys.clear();
    m_onDisk.reset();
    QFile file(m_strPath);
    // A missing file is an empty store and not an error. m_onDisk stays unset, so the next Save
    // has no earlier text to match and writes the file.
    if (!file.exists()) {
        return true;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const std::string text = file.readAll().toStdString();
    m_onDisk = text;
    const std::string prefix = std::string(kDefaultName) + '=';
    std::string group;
    bool inGroup = false;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        // The last line may lack its line feed; pos then lands past the end and the loop stops.
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string_view line(text.data() + pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            group.assign(line.substr(1, line.size() - 2));
            // An empty group name switches reading off, so the values below it are skipped until
            // the next proper header.
            inGroup = !group.empty();
            if (inGroup) {
                // This keeps a key that has no value line. emplace leaves an existing entry alone,
                // so a group that appears twice does not lose the value read earlier.
                m_keys.emplace(group, std::string());
            }
        } else if (inGroup && line.substr(0, prefix.size()) == prefix) {
            m_keys[group] = UnescapeValue(line.substr(prefix.size()));
        }
    }
    return true;
}

bool ClassStore::Save() {
    std::string text;
    for (const auto& [key, value] : m_keys) {
        text += '[' + key + "]\n" + kDefaultName + '=' + EscapeValue(value) + '\n';
    }
    // Every start registers again; a store already up to date costs no write and no wait for
    // the disk.
    if (m_onDisk == text) {
        return true;
    }
    const QFileInfo info(m_strPath);
    if (!QDir().mkpath(info.absolutePath())) {
        return false;
    }
    QSaveFile file(m_strPath);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    // The result needs no check here: QSaveFile remembers a failed write, and commit then returns
    // false and leaves the old file in place.
    file.write(text.data(), static_cast<qint64>(text.size()));
    if (!file.commit()) {
        return false;
    }
    // Set only after the commit, so that a later Save in the same run compares with what the file
    // now holds.
    m_onDisk = std::move(text);
    return true;
}

std::string ClassStore::DefaultValue(const std::string& key) const {
    const auto it = m_keys.find(key);
    return it != m_keys.end() ? it->second : std::string();
}

void ClassStore::SetDefaultValue(const std::string& key, const std::string& value) {
    // Group names are one line each.
    if (key.find_first_of("[]\r\n") != std::string::npos) {
        return;
    }
    m_keys[key] = value;
}

// Works in one pass, so percent signs inside an inserted argument are not expanded again. With
// /opt/app as the third argument, the pattern %3 /p "%%1" becomes /opt/app /p "%1", leaving %1 for
// whoever runs the command. A percent sign before anything else, or at the end, stays as it is.
std::string ExpandShellText(const std::string& text, const ShellArguments& args) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size()) {
            const char next = text[i + 1];
            if (next == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (next >= '1' && next <= '6') {
                out += args[static_cast<size_t>(next - '1')];
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// Parts count from 1 and are separated by line feeds: in "a\nb\nc", part 2 drops "a\n" and returns
// "b". Asking beyond the last part gives an empty string, which the caller treats as not given.
std::string DocTemplatePart(int part) {
    std::string_view rest(kDocTemplateString);
    for (int i = 1; i < part; ++i) {
        const size_t nl = rest.find('\n');
        if (nl == std::string_view::npos) {
            return {};
        }
        rest.remove_prefix(nl + 1);
    }
    return std::string(rest.substr(0, rest.find('\n')));
}

void WriteShellEntries(ClassStore& store, const QString& programPath) {
    const std::string fileTypeId = DocTemplatePart(6);
    if (fileTypeId.empty()) {
        return;
    }
    std::string fileTypeName = DocTemplatePart(7);
    // The names fall back in a chain: a missing type name becomes the type id, and a missing
    // new-file name becomes the type name, so no later row gets an empty one.
    if (fileTypeName.empty()) {
        fileTypeName = fileTypeId;
    }
    std::string newFileName = DocTemplatePart(3);
    if (newFileName.empty()) {
        newFileName = fileTypeName;
    }
    // There is no short form of a path here; one with a blank is quoted so that the commands
    // built from it still name the program.
    std::string program = QFile::encodeName(programPath).toStdString();
    if (program.find_first_of(" \t") != std::string::npos) {
        program = '"' + program + '"';
    }
    const ShellArguments args = {COrvane32Doc::kClassId, fileTypeId, program, newFileName,
                                 fileTypeName,           "Orvane32"};
    // A store that exists but cannot be read must stop here: saving now would replace its content
    // with these entries alone.
    if (!store.Load()) {
        return;
    }
    // Values already in the store survive this table, while the program path and commands of the
    // second one follow the current program at each start.
    WriteTable(store, kFirstTable, args, false);
    if (!store.Save()) {
        return;
    }
    WriteTable(store, kSecondTable, args, true);
    store.Save();
}
