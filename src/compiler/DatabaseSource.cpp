/*
 * Reads the source folder into plain structures: minerals first, then the varieties table, the
 * tips and the articles. The three text parsers share one line splitter, which supplies the line
 * numbers for messages. Mineral files and table rows append to the same entry list, so table rows
 * follow the mineral entries. A faulty line or file is reported and the read goes on with the
 * next, so one run can show many errors; a missing minerals folder ends the read at once, while
 * missing varieties, tips or articles give a warning.
 */
#include "compiler/DatabaseSource.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "compiler/DatabaseDiagnostics.h"
#include "compiler/WholeFile.h"

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Works on views, so nothing is copied and the result is valid just as long as the text behind it.
std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

std::string_view Trim(std::string_view s) {
    s = TrimRight(s);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    return s;
}

// Calls `onLine(text, lineNumber)` for every line, the BOM and line ends removed. CR LF, LF
// and a lone CR each end a line: a file saved with old Mac line ends is not one long line.
template <typename F> void ForEachLine(std::string_view text, F onLine) {
    if (text.starts_with(kUtf8Bom)) {
        text.remove_prefix(kUtf8Bom.size());
    }
    // Empty lines are passed on and counted too, so the numbers match what an editor shows:
    // "a\n\nb" gives "a" as 1, "" as 2 and "b" as 3. A line end at the very end of the text adds
    // no further empty line.
    int number = 0;
    while (!text.empty()) {
        const size_t end = text.find_first_of("\r\n");
        const std::string_view line = text.substr(0, end);
        if (end == std::string_view::npos) {
            text = {};
        } else {
            // CR LF has to go as a pair: taken one at a time, the line feed would count as an
            // extra empty line and every later number would be wrong.
            const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
            text.remove_prefix(end + (crlf ? 2 : 1));
        }
        onLine(line, ++number);
    }
}

// The regular files of `dir` with the extension, sorted; anything else in the folder is an
// error that names it (`label` is the folder's name in messages).
std::vector<std::filesystem::path> FilesWithExtension(const std::filesystem::path& dir,
                                                      std::string_view extension,
                                                      std::string_view label,
                                                      DatabaseDiagnostics& diag) {
    std::vector<std::filesystem::path> files;
    // A folder that cannot be opened leaves the iterator at its end, so the loop does not run and
    // `ec` is reported after it.
    std::error_code ec;
    for (const auto& item : std::filesystem::directory_iterator(dir, ec)) {
        std::error_code ecItem;
        if (item.is_regular_file(ecItem) && item.path().extension() == extension) {
            files.push_back(item.path());
        } else {
            diag.Error(std::string(label) + "/" + item.path().filename().string(),
                       "unexpected in the source: only files ending in " + std::string(extension) +
                           " belong here");
        }
    }
    if (ec) {
        diag.Error(std::string(label), "cannot be listed: " + ec.message());
    }
    // The directory iterator gives no fixed order; sorting makes the entry order, and with it the
    // messages, the same on every run.
    std::sort(files.begin(), files.end());
    return files;
}

// A state machine fed one line at a time. The caller passes the lines of one file to Line in
// order, then calls Finish once, since a missing "Status:" shows only when the entry ends. The
// entry list may already hold entries of earlier files; m_bInEntry keeps a key at the top of a
// file from landing in one of those. The list and the diagnostics are held by reference and must
// outlive the parser.
class MineralSourceParser final {
public:
    MineralSourceParser(std::string_view file, std::vector<SourceEntry>& entries,
                        DatabaseDiagnostics& diag)
        : m_strFile(file), m_lstEntries(entries), m_diag(diag) {}

    void Line(std::string_view raw, int number) {
        // Trimmed on the right alone, because leading blanks are what marks a locality.
        const std::string_view line = TrimRight(raw);
        // Indentation has this meaning only below "Localities:". Elsewhere an indented line falls
        // through to the key check, which refuses it for the blank in its key.
        if (m_bInLocalities && !line.empty() && (line.front() == ' ' || line.front() == '\t')) {
            Locality(Trim(line), number);
            return;
        }
        // Whatever is not indented closes the list, even an empty line or a comment, so localities
        // must follow one another without a gap.
        m_bInLocalities = false;
        if (line.empty() || line.front() == '#') {
            return;
        }
        // Only the first colon splits the line: "Note: a: b" gives the key "Note" and the value
        // "a: b". A key with a blank in it, as in "Space group: x", is refused.
        const size_t colon = line.find(':');
        const std::string_view key = line.substr(0, colon);
        if (colon == std::string_view::npos || key.empty() ||
            key.find_first_of(" \t") != std::string_view::npos) {
            Error(number, "expected \"Key: value\", an indented locality or a # comment");
            return;
        }
        const std::string_view value = Trim(line.substr(colon + 1));
        if (key == "Name") {
            // The entry before must be checked while it is still the last of the list and its
            // flags still stand. Finish also clears m_bInEntry, so after an empty "Name:" the keys
            // that follow are reported instead of being added to the previous entry.
            Finish();
            if (value.empty()) {
                Error(number, "Name: needs a name");
                return;
            }
            // The reference holds only until the list grows again, so later lines fetch back()
            // anew instead of keeping it.
            SourceEntry& entry = m_lstEntries.emplace_back();
            entry.m_strName = value;
            entry.m_strFile = m_strFile;
            entry.m_nLine = number;
            m_bInEntry = true;
            m_bHasStatus = false;
            return;
        }
        if (!m_bInEntry) {
            Error(number, "\"" + std::string(key) + ":\" before the first \"Name:\"");
            return;
        }
        SourceEntry& entry = m_lstEntries.back();
        if (key == "Status") {
            // The first status wins. A bad word leaves the default Species in place, yet still
            // counts as a status below, so that Finish does not report the same entry a second
            // time.
            if (m_bHasStatus) {
                Error(number, "a second Status:");
            } else if (!ParseEntryStatus(value, entry.m_nStatus)) {
                Error(number, "Status: must be species, variety, synonym, discredited, group "
                              "or unlisted");
            }
            m_bHasStatus = true;
            return;
        }
        if (key == "Localities") {
            if (!value.empty()) {
                Error(number, "Localities: takes no value; list the localities below it, "
                              "indented, one per line");
            }
            // Set even after the error above; otherwise each locality below would be reported as a
            // bad line as well.
            m_bInLocalities = true;
            return;
        }
        const SourceSubject* subject = FindSourceSubject(key);
        if (subject == nullptr) {
            Error(number, "unknown key \"" + std::string(key) + "\"");
            return;
        }
        if (value.empty()) {
            Error(number, std::string(key) + ": has no value");
            return;
        }
        // Note is the one kind that may repeat. For the others the first value is kept and the
        // second dropped.
        if (subject->m_nValue != SubjectValue::Note && entry.FindField(key) != nullptr) {
            Error(number, "a second " + std::string(key) + ":");
            return;
        }
        // The subject pointer leads into the constant table of subjects, so it stays valid for the
        // whole run; the value is copied out of the file's text.
        entry.m_lstFields.push_back(SourceField{subject, std::string(value), number});
    }

    // Ends the current entry, at the next "Name:" or at the end of the text. The entry is already
    // in the list and stays there without a status; the error makes the build fail. The message
    // points at the "Name:" line, as the missing line has no number. A second call does nothing.
    void Finish() {
        if (m_bInEntry && !m_bHasStatus) {
            const SourceEntry& entry = m_lstEntries.back();
            m_diag.Error(DatabaseDiagnostics::Where(m_strFile, entry.m_nLine),
                         "entry \"" + entry.m_strName + "\" has no Status:");
        }
        m_bInEntry = false;
    }

private:
    // Expects trimmed text that is not empty, which makes the front() below valid, and an open
    // entry: m_bInLocalities is set only past the m_bInEntry check and is cleared by the next
    // "Name:" line.
    void Locality(std::string_view text, int number) {
        SourceEntry& entry = m_lstEntries.back();
        if (text.front() == '>') {
            if (entry.m_lstLocalities.empty()) {
                Error(number, "a locality comment (\">\") before the first locality");
                return;
            }
            // A comment belongs to the locality just above it; several ">" lines in a row all go
            // to the same one, in order.
            entry.m_lstLocalities.back().m_lstComments.emplace_back(Trim(text.substr(1)));
            return;
        }
        // "? Kola, Russia" becomes the name "Kola, Russia" with the uncertain flag set; a lone "?"
        // leaves no name and is refused.
        SourceLocality locality;
        if (text.front() == '?') {
            locality.m_bUncertain = true;
            text = Trim(text.substr(1));
        }
        if (text.empty()) {
            Error(number, "a locality without a name");
            return;
        }
        locality.m_strName = text;
        locality.m_nLine = number;
        entry.m_lstLocalities.push_back(std::move(locality));
    }

    void Error(int number, const std::string& message) {
        m_diag.Error(DatabaseDiagnostics::Where(m_strFile, number), message);
    }

    std::string m_strFile;
    std::vector<SourceEntry>& m_lstEntries;
    DatabaseDiagnostics& m_diag;
    // The entry being read is always the last of m_lstEntries.
    bool m_bInEntry = false;
    bool m_bHasStatus = false;
    bool m_bInLocalities = false;
};

// Gives one cell more than there are tabs, so empty cells keep their place: "a\t\tb" yields "a",
// "" and "b". For the last cell the length computed from npos is far too long, and substr cuts it
// to what is left.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> cells;
    size_t start = 0;
    while (true) {
        const size_t tab = line.find('\t', start);
        cells.push_back(Trim(line.substr(start, tab - start)));
        if (tab == std::string_view::npos) {
            return cells;
        }
        start = tab + 1;
    }
}

} // namespace

// Finds the first field with the key, which for a repeated "Note" is the earliest one. The pointer
// leads into m_lstFields and must not be kept across an addition to it.
const SourceField* SourceEntry::FindField(std::string_view key) const {
    for (const SourceField& field : m_lstFields) {
        if (field.m_pSubject->m_strKey == key) {
            return &field;
        }
    }
    return nullptr;
}

void ParseMineralSource(std::string_view text, std::string_view file,
                        std::vector<SourceEntry>& entries, DatabaseDiagnostics& diag) {
    // A new parser for each file, so an entry or locality list cannot run on into the next file.
    MineralSourceParser parser(file, entries, diag);
    ForEachLine(text, [&](std::string_view line, int number) { parser.Line(line, number); });
    parser.Finish();
}

void ParseVarietyTable(std::string_view text, std::string_view file,
                       std::vector<SourceEntry>& entries, DatabaseDiagnostics& diag) {
    bool header = false;
    ForEachLine(text, [&](std::string_view raw, int number) {
        const std::string_view line = TrimRight(raw);
        const std::string where = DatabaseDiagnostics::Where(file, number);
        if (line.empty() || line.front() == '#') {
            return;
        }
        // The first line that is neither empty nor a comment is used up as the header, right or
        // wrong. A bad header therefore gives one error and the rows below it are still checked.
        if (!header) {
            header = true;
            if (line != "name\tkind\tspecies\tnote") {
                diag.Error(where,
                           "the first line must be the header name<TAB>kind<TAB>species<TAB>note");
            }
            return;
        }
        const std::vector<std::string_view> cells = SplitTabs(line);
        if (cells.size() < 3 || cells.size() > 4) {
            diag.Error(where, "expected 3 or 4 tab-separated columns, found " +
                                  std::to_string(cells.size()));
            return;
        }
        // Built apart and added at the very end, so a refused row leaves nothing behind in the
        // list.
        SourceEntry entry;
        entry.m_strName = cells[0];
        entry.m_strFile = file;
        entry.m_nLine = number;
        entry.m_bFromTable = true;
        if (entry.m_strName.empty()) {
            diag.Error(where, "a row without a name");
            return;
        }
        // The word is parsed first, since the two comparisons need the status it sets. Species and
        // unlisted are valid words, but not in this table.
        if (!ParseEntryStatus(cells[1], entry.m_nStatus) ||
            entry.m_nStatus == EntryStatus::Species || entry.m_nStatus == EntryStatus::Unlisted) {
            diag.Error(where, "kind must be variety, synonym, discredited or group");
            return;
        }
        const std::string_view species = cells[2];
        const bool needsSpecies =
            entry.m_nStatus == EntryStatus::Variety || entry.m_nStatus == EntryStatus::Synonym;
        if (species.empty() && needsSpecies) {
            diag.Error(where, "a " + std::string(cells[1]) + " must name its species");
            return;
        }
        if (!species.empty()) {
            // A row "Amethyst, variety, Quartz" gets the field VarietyOf with the value "Quartz";
            // synonyms, discredited names and groups get See. Both keys stand in the subject
            // table, so the lookup does not return null.
            const char* key = entry.m_nStatus == EntryStatus::Variety ? "VarietyOf" : "See";
            entry.m_lstFields.push_back(
                SourceField{FindSourceSubject(key), std::string(species), number});
        }
        // A synonym record carries no text, so its note stays in the table.
        if (cells.size() == 4 && !cells[3].empty() && entry.m_nStatus != EntryStatus::Synonym) {
            entry.m_lstFields.push_back(
                SourceField{FindSourceSubject("Note"), std::string(cells[3]), number});
        }
        entries.push_back(std::move(entry));
    });
    if (!header) {
        diag.Error(std::string(file), "the table is empty: no header line");
    }
}

void ParseTipSource(std::string_view text, std::string_view file, std::vector<SourceTip>& tips,
                    DatabaseDiagnostics& diag) {
    ForEachLine(text, [&](std::string_view raw, int number) {
        const std::string_view line = TrimRight(raw);
        if (line.empty() || line.front() == '#' || line.front() == ';') {
            return;
        }
        // Lines of nothing but blanks have been trimmed to empty and skipped above, so this
        // catches just those with text after the blank.
        if (line.front() == ' ' || line.front() == '\t') {
            diag.Error(DatabaseDiagnostics::Where(file, number),
                       "a tip must not start with a blank: the tips dialog skips such lines");
            return;
        }
        tips.push_back(SourceTip{std::string(line), number});
    });
}

void ReadDatabaseSource(const std::filesystem::path& dir, DatabaseSource& source,
                        DatabaseDiagnostics& diag) {
    std::error_code ec;
    // Folders are listed beside the files, because a file that is added or removed changes its
    // folder and none of the files already listed.
    source.m_lstInputs.push_back(dir);
    const std::filesystem::path minerals = dir / "minerals";
    if (!std::filesystem::is_directory(minerals, ec)) {
        diag.Error(minerals.string(), "no minerals folder in the source");
        return;
    }
    source.m_lstInputs.push_back(minerals);
    // One buffer serves file after file. That works because the parsers copy what they keep into
    // strings, so no view into it outlives the next read.
    std::string bytes;
    for (const std::filesystem::path& file :
         FilesWithExtension(minerals, ".txt", "minerals", diag)) {
        // Listed before the read, so a mineral file that cannot be read is still among the inputs.
        // The table and the tips are listed only once they have been read.
        source.m_lstInputs.push_back(file);
        const std::string name = "minerals/" + file.filename().string();
        if (!ReadWholeFile(file, bytes)) {
            diag.Error(name, "cannot be read");
            continue;
        }
        ParseMineralSource(bytes, name, source.m_lstEntries, diag);
    }

    const std::filesystem::path varieties = dir / "varieties.tsv";
    if (ReadWholeFile(varieties, bytes)) {
        source.m_lstInputs.push_back(varieties);
        ParseVarietyTable(bytes, "varieties.tsv", source.m_lstEntries, diag);
    } else {
        diag.Warning("varieties.tsv", "missing: the database gets no varieties or synonyms");
    }

    const std::filesystem::path tips = dir / "tips.txt";
    if (ReadWholeFile(tips, bytes)) {
        source.m_lstInputs.push_back(tips);
        ParseTipSource(bytes, "tips.txt", source.m_lstTips, diag);
    } else {
        diag.Warning("tips.txt", "missing: the database gets no tips");
    }

    const std::filesystem::path articles = dir / "articles";
    if (std::filesystem::is_directory(articles, ec)) {
        source.m_lstInputs.push_back(articles);
        for (const std::filesystem::path& file :
             FilesWithExtension(articles, ".rtf", "articles", diag)) {
            source.m_lstInputs.push_back(file);
            // Read straight into the article's own string and neither parsed nor checked here. An
            // article that cannot be read is left out of the list.
            SourceArticle article{file.filename().string(), {}};
            if (!ReadWholeFile(file, article.m_strBytes)) {
                diag.Error("articles/" + article.m_strFileName, "cannot be read");
                continue;
            }
            source.m_lstArticles.push_back(std::move(article));
        }
    } else {
        diag.Warning("articles", "missing: the database gets no articles");
    }
}
