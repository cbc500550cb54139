#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/DatabaseSubjects.h"

class DatabaseDiagnostics;

// The database source as read from its folder, still in UTF-8:
//   minerals/*.txt   one block per entry (format in data/README.md)
//   varieties.tsv    name, kind, species, note: varieties, synonyms and other names
//   tips.txt         the tips of the day
//   articles/*.rtf   the articles, copied as they are

struct SourceField {
    const SourceSubject* m_pSubject = nullptr;
    std::string m_strValue;
    int m_nLine = 0;
};

struct SourceLocality {
    std::string m_strName; // parts from the most particular to the most general
    bool m_bUncertain = false;
    std::vector<std::string> m_lstComments;
    int m_nLine = 0;
};

struct SourceEntry {
    std::string m_strName;
    EntryStatus m_nStatus = EntryStatus::Species;
    std::vector<SourceField> m_lstFields; // in source order
    std::vector<SourceLocality> m_lstLocalities;
    std::string m_strFile;     // for messages: "minerals/q.txt"
    int m_nLine = 0;           // the entry's "Name:" line (or the table row)
    bool m_bFromTable = false; // a row of varieties.tsv

    const SourceField* FindField(std::string_view key) const;
};

struct SourceTip {
    std::string m_strText;
    int m_nLine = 0;
};

struct SourceArticle {
    std::string m_strFileName; // "Introduction.rtf"
    std::string m_strBytes;
};

struct DatabaseSource {
    std::vector<SourceEntry> m_lstEntries;
    std::vector<SourceTip> m_lstTips;
    std::vector<SourceArticle> m_lstArticles;
    // Every file and folder the read looked at, for the build's dependency list.
    std::vector<std::filesystem::path> m_lstInputs;
};

// Reads the whole source folder. Problems go to `diag` with file and line; the result is
// usable only when `diag` has no errors afterwards.
void ReadDatabaseSource(const std::filesystem::path& dir, DatabaseSource& source,
                        DatabaseDiagnostics& diag);

// One mineral source file; `file` names it in messages.
void ParseMineralSource(std::string_view text, std::string_view file,
                        std::vector<SourceEntry>& entries, DatabaseDiagnostics& diag);

// The varieties table: a header line "name<TAB>kind<TAB>species<TAB>note", then one row per
// name; kind is variety, synonym, discredited or group. Lines starting with "#" are comments.
void ParseVarietyTable(std::string_view text, std::string_view file,
                       std::vector<SourceEntry>& entries, DatabaseDiagnostics& diag);

// The tips source: one tip per line; empty lines and lines starting with "#" or ";" are
// comments. A line starting with a blank is refused (the tips dialog would never show it).
void ParseTipSource(std::string_view text, std::string_view file, std::vector<SourceTip>& tips,
                    DatabaseDiagnostics& diag);
