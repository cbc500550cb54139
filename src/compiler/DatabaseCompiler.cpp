/*
 * Turns parsed source entries into the bytes of the database files, kept in memory, and gathers
 * faults as diagnostics instead of stopping at the first. Names are converted and registered,
 * synonyms are resolved to entry positions, entries are rendered to text lines, and the files are
 * put together once no error stands. Entries refer to one another by position in m_lstEntries, so
 * that vector must not grow or be reordered after the first step; the sorted sequence is kept
 * apart in m_lstOrder. Localities gathered while rendering feed the separate locality index. The
 * output may be partly filled when the result is false.
 */
#include "compiler/DatabaseCompiler.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "compiler/AnsiTransliteration.h"
#include "compiler/DatabaseDiagnostics.h"
#include "compiler/DatabaseSource.h"
#include "compiler/FormulaMarkup.h"
#include "compiler/PropertyTableWriter.h"
#include "compiler/SpaceGroupSystem.h"
#include "database/AccentFolding.h"
#include "database/DatabaseFolder.h"
#include "database/IndexRecord.h"
#include "database/LocalityName.h"
#include "database/MineralIndex.h"
#include "database/PropertyTable.h"
#include "platform/AnsiCase.h"

namespace {

constexpr char kLocalityLead = '*';
constexpr std::string_view kUncertainComment = "(occurrence uncertain)";
constexpr size_t kMaxTipLength = 999;   // the tips dialog reads 999 characters at a time
constexpr size_t kMaxArticleName = 249; // the Articles page keeps 249 characters

// One accepted locality of an entry, kept by RenderLocalities for WriteLocalityIndex, which holds
// views into these strings while it sorts.
struct LocalityOut {
    std::string m_strReversed; // general to particular, as global.loc writes it
    bool m_bUncertain = false;
};

// An entry on its way through the steps. It points into the DatabaseSource, which must therefore
// outlive the compilation.
struct WorkEntry {
    const SourceEntry* m_pSource = nullptr;
    std::vector<const SourceEntry*> m_lstRows; // table rows merged into this entry
    // Starts as the status in the source, but a merged table row replaces it, so use this field
    // and not m_pSource->m_nStatus.
    EntryStatus m_nStatus = EntryStatus::Species;
    std::string m_strName;   // Windows-1252
    std::string m_strFolded; // FoldAccents(m_strName)
    unsigned char m_nKey = 0;
    size_t m_nSynonymOf = SIZE_MAX;      // synonyms: the entry they stand for
    std::vector<std::string> m_lstLines; // the data-file lines, without line feeds
    std::vector<LocalityOut> m_lstLocalities;
    // Cleared for synonyms that cannot be resolved. An entry whose name is refused does not get
    // into the list at all.
    bool m_bValid = true;
};

// Where a file lives in the source, for messages.
std::string Where(const SourceEntry& entry, int line) {
    return DatabaseDiagnostics::Where(entry.m_strFile, line);
}

// Must fold exactly as TakeEntries does when it fills m_mapByName, or Lookup would miss names that
// exist.
std::string FoldedKey(std::string_view ansi) {
    return AnsiLower(FoldAccents(ansi));
}

// "{}" in front of a line that would otherwise read as another kind of line: the empty group
// shows nothing.
std::string GuardLine(std::string text, std::string_view reserved) {
    // With "@#/\\" reserved, "#5 shaft" becomes "{}#5 shaft", which no longer starts like a
    // heading. Callers escape the text first and guard it afterwards, so these braces remain
    // markup.
    if (!text.empty() && reserved.find(text.front()) != std::string_view::npos) {
        text.insert(0, "{}");
    }
    return text;
}

// "Â" followed by a Latin-1 sign ("Â¡", "Â°"): UTF-8 that was once read as Latin-1 and
// written back. No name or value means it, so the source is refused where it occurs.
bool HasMisdecodedText(std::string_view utf8) {
    // C3 82 is the UTF-8 form of "Â", and C2 leads the two-byte forms of U+0080 to U+00BF. "Â°" is
    // C3 82 C2 B0, so a match at i = 0 leaves B0 to be tested.
    for (size_t i = utf8.find("\xC3\x82\xC2"); i != std::string_view::npos;
         i = utf8.find("\xC3\x82\xC2", i + 1)) {
        // A sequence cut off by the end of the text yields 0, which is outside the range below.
        // The cast matters where char is signed: B0 would otherwise be negative.
        const auto next = static_cast<unsigned char>(i + 3 < utf8.size() ? utf8[i + 3] : 0);
        if (next >= 0x80 && next <= 0xBF) {
            return true;
        }
    }
    return false;
}

// Takes the converted name, written from particular to general, and sets problem when it returns
// false. The backslash is refused because it separates locality from mineral in the locality
// index, and braces because RenderLocalities writes the name without escaping it.
bool CheckLocality(std::string_view name, std::string& problem) {
    if (name.find_first_of("\\{}") != std::string_view::npos) {
        problem = "a locality must not hold \\, { or }";
        return false;
    }
    int depth = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // Round and square brackets share one counter, so this tells whether a comma lies inside
        // brackets but not whether the kinds match.
        depth += (c == '(' || c == '[') ? 1 : (c == ')' || c == ']') ? -1 : 0;
        if (c != ',') {
            continue;
        }
        // In "Binn, Wallis" the comma is at 4, followed by one space and "W", so it passes.
        // "Binn,Wallis" fails on the missing space, and "Binn, " fails because i + 2 = 6 reaches
        // the size. The size test must stay ahead of the indexing.
        if (i == 0 || i + 2 >= name.size() || name[i + 1] != ' ' || name[i + 2] == ' ' ||
            name[i + 2] == ',') {
            problem =
                "parts of a locality are separated by a comma and one space, and none is empty";
            return false;
        }
        // "Mine (north, south), Wallis" is refused at its first comma, where the depth is 1; the
        // second comma, at depth 0, would be a proper separator.
        if (depth > 0) {
            problem = "a comma inside brackets would split the part; write \";\" instead";
            return false;
        }
    }
    return true;
}

// Meant for a single Run: the entry list and the counts are added to and not reset here. The three
// references must stay valid while it works.
class Compiler final {
public:
    Compiler(const DatabaseSource& source, CompiledDatabase& out, DatabaseDiagnostics& diag)
        : m_source(source), m_out(out), m_diag(diag) {}

    // The order of steps matters. Lookup needs the complete name map, and rendering a reference
    // needs synonyms that already point at their final entries. Synonyms are not rendered, since
    // they have no text in the data files.
    bool Run() {
        TakeEntries();
        ResolveSynonyms();
        for (WorkEntry& entry : m_lstEntries) {
            if (entry.m_bValid && entry.m_nStatus != EntryStatus::Synonym) {
                RenderEntry(entry);
            }
        }
        // Everything has been rendered by now, so one run reports as many faults as it can. The
        // later steps rely on this stop: they use m_nSynonymOf as an index without testing it.
        if (m_diag.HasErrors()) {
            return false;
        }
        OrderEntries();
        if (m_diag.HasErrors()) {
            return false;
        }
        // Runs after the sort because members are listed in index order, and after RenderEntry
        // because it inserts into finished lines.
        for (const size_t i : m_lstOrder) {
            if (m_lstEntries[i].m_nStatus == EntryStatus::Group) {
                RenderMembers(m_lstEntries[i]);
            }
        }
        WriteIndexAndData();
        WriteLocalityIndex();
        WriteTips();
        WriteArticles();
        // The writing steps can report errors too, for example a tip that is too long, so files
        // may already be in m_out when this returns false.
        return !m_diag.HasErrors();
    }

private:
    // Callers use ansi only when this returns true; the error is already reported otherwise.
    // Mis-decoded text is looked for first because "Â" and "°" both exist in Windows-1252 and
    // would convert without complaint.
    bool ToAnsi(std::string_view utf8, std::string& ansi, const std::string& where) {
        if (HasMisdecodedText(utf8)) {
            m_diag.Error(where, "mis-decoded text (\"\xC3\x82\" and a sign) in \"" +
                                    std::string(utf8) + "\": write the character meant");
            return false;
        }
        std::string problem;
        if (!TransliterateToAnsi(utf8, ansi, problem)) {
            m_diag.Error(where, problem);
            return false;
        }
        return true;
    }

    // The limits are tested on the converted name, because that is what the index record stores.
    // References pass through here as well, so they are converted exactly like the names they must
    // match.
    bool NameToAnsi(std::string_view utf8, std::string& ansi, const std::string& where) {
        if (!ToAnsi(utf8, ansi, where)) {
            return false;
        }
        ansi = PlainNameLetters(ansi);
        // The empty case has to be ruled out here, before front() is called below.
        if (ansi.empty() || ansi.size() > IndexRecord::kMaxNameLength) {
            m_diag.Error(where,
                         "a name must have 1 to 99 characters: \"" + std::string(utf8) + "\"");
            return false;
        }
        // The name is written unescaped into the "@" line and after the backslash of a locality
        // index line, so these characters would break both.
        if (ansi.find_first_of("\\{}") != std::string::npos || ansi.front() == ' ') {
            m_diag.Error(where, "a name must not start with a space or hold \\, { or }: \"" +
                                    std::string(utf8) + "\"");
            return false;
        }
        return true;
    }

    // Entries from the mineral files and the table; a table row that names an entry of the
    // mineral files which only the locality records know adds to that entry.
    void TakeEntries() {
        m_lstEntries.reserve(m_source.m_lstEntries.size());
        for (const SourceEntry& source : m_source.m_lstEntries) {
            WorkEntry entry;
            entry.m_pSource = &source;
            entry.m_nStatus = source.m_nStatus;
            if (!NameToAnsi(source.m_strName, entry.m_strName, Where(source, source.m_nLine))) {
                continue;
            }
            entry.m_strFolded = FoldAccents(entry.m_strName);
            entry.m_nKey = MineralIndex::LetterKey(entry.m_strName);
            const std::string key = AnsiLower(entry.m_strFolded);
            // The map holds positions, not pointers, so it stays valid while the vector is filled.
            const auto found = m_mapByName.find(key);
            if (found == m_mapByName.end()) {
                m_mapByName.emplace(key, m_lstEntries.size());
                m_lstEntries.push_back(std::move(entry));
                continue;
            }
            WorkEntry& existing = m_lstEntries[found->second];
            const SourceEntry& first = *existing.m_pSource;
            // Taking the row's status ends the merging as soon as that status is not Unlisted: a
            // later row with the same name then falls through to the duplicate error. The entry
            // keeps the name and the source position from the mineral file.
            if (source.m_bFromTable && !first.m_bFromTable &&
                existing.m_nStatus == EntryStatus::Unlisted &&
                source.m_nStatus != EntryStatus::Synonym) {
                existing.m_nStatus = source.m_nStatus;
                existing.m_lstRows.push_back(&source);
                continue;
            }
            m_diag.Error(Where(source, source.m_nLine),
                         "\"" + source.m_strName + "\" is already an entry (" +
                             Where(first, first.m_nLine) +
                             "); names that differ only in accents or case are one name");
        }
        for (const WorkEntry& entry : m_lstEntries) {
            // Just a warning, because such an entry still gets a place: DataFileName sends its
            // text to other.dat.
            if (entry.m_nKey < 'a' || entry.m_nKey > 'z') {
                m_diag.Warning(Where(*entry.m_pSource, entry.m_pSource->m_nLine),
                               "\"" + entry.m_pSource->m_strName +
                                   "\" does not start with a letter: it is listed but cannot "
                                   "be looked up by name");
            }
        }
    }

    // The entry a reference names, or SIZE_MAX.
    size_t Lookup(std::string_view utf8, const std::string& where) {
        // Reports its own failures, so callers need only test for SIZE_MAX. The position returned
        // may be that of a synonym; following it is left to the caller.
        std::string ansi;
        if (!NameToAnsi(utf8, ansi, where)) {
            return SIZE_MAX;
        }
        const auto found = m_mapByName.find(FoldedKey(ansi));
        if (found == m_mapByName.end()) {
            m_diag.Error(where, "\"" + std::string(utf8) + "\" names no entry");
            return SIZE_MAX;
        }
        return found->second;
    }

    // Works in two passes because a synonym may name another one that comes later in the list. The
    // first pass records the direct targets, the second replaces them with the end of the chain.
    void ResolveSynonyms() {
        for (size_t i = 0; i < m_lstEntries.size(); ++i) {
            WorkEntry& entry = m_lstEntries[i];
            if (entry.m_nStatus != EntryStatus::Synonym) {
                continue;
            }
            const SourceEntry& source = *entry.m_pSource;
            const SourceField* see = source.FindField("See");
            if (see == nullptr) {
                m_diag.Error(Where(source, source.m_nLine),
                             "synonym \"" + source.m_strName +
                                 "\" needs See: with the name it stands for");
                entry.m_bValid = false;
                continue;
            }
            for (const SourceField& field : source.m_lstFields) {
                // Compared by address, so a second See: field is refused as well.
                if (&field != see) {
                    m_diag.Error(Where(source, field.m_nLine),
                                 "a synonym has no text of its own; only See: is allowed");
                }
            }
            entry.m_nSynonymOf = Lookup(see->m_strValue, Where(source, see->m_nLine));
            if (entry.m_nSynonymOf == i) {
                m_diag.Error(Where(source, see->m_nLine), "a synonym of itself");
                // Without this, the entry would count as resolved and the second pass would walk
                // from it to itself until the step limit.
                entry.m_nSynonymOf = SIZE_MAX;
            }
            entry.m_bValid = entry.m_nSynonymOf != SIZE_MAX;
        }
        // A synonym of a synonym stands for what that one stands for.
        for (WorkEntry& entry : m_lstEntries) {
            if (entry.m_nStatus != EntryStatus::Synonym || !entry.m_bValid) {
                continue;
            }
            size_t target = entry.m_nSynonymOf;
            size_t steps = 0;
            // A chain without a loop has fewer hops than there are entries, so the limit ends the
            // walk only in a circle. With A to B to a species, A stops at the species after one
            // step; with A to B to A, the steps run out while the target is still a synonym.
            // SIZE_MAX is tested first because target is used as an index.
            while (target != SIZE_MAX && m_lstEntries[target].m_nStatus == EntryStatus::Synonym &&
                   steps++ < m_lstEntries.size()) {
                target = m_lstEntries[target].m_nSynonymOf;
            }
            if (target == SIZE_MAX || m_lstEntries[target].m_nStatus == EntryStatus::Synonym) {
                const SourceEntry& source = *entry.m_pSource;
                m_diag.Error(Where(source, source.m_nLine),
                             "synonym \"" + source.m_strName + "\" leads round in a circle");
                entry.m_bValid = false;
                continue;
            }
            // From here on a valid synonym points straight at an entry with its own text, which
            // ResolveReference and WriteIndexAndData count on.
            entry.m_nSynonymOf = target;
            // The reference field of an index record is shorter than its name field, so a name
            // that is fine for an entry can still be too long as a synonym's target.
            if (m_lstEntries[target].m_strName.size() > IndexRecord::kMaxRefLength) {
                const SourceEntry& source = *entry.m_pSource;
                m_diag.Error(
                    Where(source, source.m_nLine),
                    "\"" + m_lstEntries[target].m_pSource->m_strName +
                        "\" is too long to be named by a synonym record (31 bytes at most)");
                entry.m_bValid = false;
            }
        }
    }

    // The name a reference leads to: a synonym's own target when it names a synonym.
    bool ResolveReference(const SourceEntry& source, const SourceField& field, size_t self,
                          std::string& name) {
        const std::string where = Where(source, field.m_nLine);
        size_t target = Lookup(field.m_strValue, where);
        if (target == SIZE_MAX) {
            return false;
        }
        // One hop is enough, since ResolveSynonyms has already shortened the chains.
        if (m_lstEntries[target].m_nStatus == EntryStatus::Synonym) {
            target = m_lstEntries[target].m_nSynonymOf;
            if (target == SIZE_MAX) {
                return false; // the synonym's own error is reported already
            }
        }
        // Tested after the hop, so an entry that names one of its own synonyms is caught too.
        if (target == self) {
            m_diag.Error(where, "an entry that refers to itself");
            return false;
        }
        name = m_lstEntries[target].m_strName;
        return true;
    }

    // Makes the one line that a field contributes. False means that there is no line to add,
    // either because an error was reported or because the field is not for display. Values get a
    // leading "/", while notes go without one and are guarded instead.
    bool RenderValue(const SourceEntry& source, const SourceField& field, size_t self,
                     std::string& line) {
        const std::string where = Where(source, field.m_nLine);
        std::string ansi;
        switch (field.m_pSubject->m_nValue) {
        case SubjectValue::Reference:
            if (!ResolveReference(source, field, self, ansi)) {
                return false;
            }
            line = "/" + EscapeRtfText(ansi);
            return true;
        case SubjectValue::Formula:
        case SubjectValue::Markup: {
            if (!ToAnsi(field.m_strValue, ansi, where)) {
                return false;
            }
            FormulaLine rendered = field.m_pSubject->m_nValue == SubjectValue::Formula
                                       ? RenderFormulaLine(ansi)
                                       : RenderMarkupRtf(ansi);
            if (!rendered.m_bOk) {
                m_diag.Error(where, "formula markup: " + rendered.m_strError);
                return false;
            }
            // A formula line is taken as the renderer made it; markup gets the "/" of an ordinary
            // value here.
            line = field.m_pSubject->m_nValue == SubjectValue::Formula ? rendered.m_strLine
                                                                       : "/" + rendered.m_strLine;
            return true;
        }
        case SubjectValue::Note:
            if (!ToAnsi(field.m_strValue, ansi, where)) {
                return false;
            }
            // A free-text line must not start like an entry, heading, data or formula line.
            line = GuardLine(EscapeRtfText(ansi), "@#/\\");
            return true;
        case SubjectValue::Text:
            if (!ToAnsi(field.m_strValue, ansi, where)) {
                return false;
            }
            line = "/" + EscapeRtfText(ansi);
            return true;
        case SubjectValue::SourceTags:
            return false; // checked by CheckSourceTags, never shown
        }
        // Reached only if the value matches none of the cases above.
        return false;
    }

    // "Hardness mindat, Colour wikipedia": every pair names a key the entry has a value for.
    void CheckSourceTags(const SourceEntry& source, const SourceField& field) {
        // For "Hardness mindat, Colour wikipedia" the first turn takes "Hardness mindat" and
        // leaves "Colour wikipedia"; the second finds no comma, takes the remainder and empties
        // rest, which ends the loop.
        std::string_view rest = field.m_strValue;
        while (!rest.empty()) {
            const size_t comma = rest.find(", ");
            const std::string_view pair = rest.substr(0, comma);
            rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 2);
            const size_t space = pair.find(' ');
            const std::string_view key = pair.substr(0, space);
            // Needs exactly one space with something after it: "Hardness", "Hardness " and
            // "Hardness min dat" are all refused.
            const bool tagged = space != std::string_view::npos && space + 1 < pair.size() &&
                                pair.find(' ', space + 1) == std::string_view::npos;
            // The key is sought in the part that carries the tags. In a merged entry, a table row
            // therefore cannot tag a value that only the mineral file gives. The tags field cannot
            // be tagged itself.
            if (!tagged || source.FindField(key) == nullptr ||
                source.FindField(key)->m_pSubject->m_nValue == SubjectValue::SourceTags) {
                m_diag.Error(Where(source, field.m_nLine),
                             "Sources: \"" + std::string(pair) +
                                 "\" must be a key of this entry and the tag of its source");
            }
        }
    }

    // A space group belongs to one crystal system; a pair that says otherwise is a fault.
    void CheckSystemOfSpaceGroup(const SourceEntry& source) {
        const SourceField* system = source.FindField("CrystalSystem");
        const SourceField* group = source.FindField("SpaceGroup");
        if (group == nullptr) {
            return;
        }
        const std::string_view expected = SpaceGroupSystem(group->m_strValue);
        // An empty answer means that no system is known for the symbol, and the pair is let
        // through. For a known one, a missing CrystalSystem counts as a fault too. RenderEntry
        // checks part by part, so a merged row needs both fields together.
        if (!expected.empty() && (system == nullptr || system->m_strValue != expected)) {
            m_diag.Error(Where(source, group->m_nLine),
                         "space group " + group->m_strValue + " belongs to the " +
                             AnsiLower(std::string(expected)) + " system, not to \"" +
                             (system != nullptr ? system->m_strValue : std::string()) + "\"");
        }
    }

    // A group name lists the species whose Group: names it, or a subgroup of it ("Garnet",
    // "Amphibole-amphiboles sodic"), one a line.
    void RenderMembers(WorkEntry& entry) {
        const std::string group = FoldedKey(entry.m_strName);
        std::vector<std::string> members;
        // Walking the index order gives the members the same order as the index.
        for (const size_t i : m_lstOrder) {
            const WorkEntry& other = m_lstEntries[i];
            const SourceField* field = other.m_nStatus == EntryStatus::Species
                                           ? other.m_pSource->FindField("Group")
                                           : nullptr;
            if (field == nullptr) {
                continue;
            }
            std::string ansi;
            std::string problem;
            if (!TransliterateToAnsi(field->m_strValue, ansi, problem)) {
                continue; // reported where the field is rendered
            }
            const std::string parts = FoldedKey(ansi);
            // For "garnet, amphibole-amphiboles sodic" the first comma is at 6, so the part is
            // "garnet" and the next start is 8. The last part has no comma, and start becomes size
            // + 1 to end the loop, since start == size still counts as an empty part.
            for (size_t start = 0; start <= parts.size();) {
                const size_t comma = parts.find(", ", start);
                const std::string_view part = std::string_view(parts).substr(
                    start, comma == std::string::npos ? std::string::npos : comma - start);
                // The hyphen test keeps whole names apart: group "amphibole" takes
                // "amphibole-amphiboles sodic", but "garnet" would not take "garnetoid". The break
                // below lists a species once even if several of its parts match.
                if (part == group || (part.starts_with(group) && part.size() > group.size() &&
                                      part[group.size()] == '-')) {
                    members.push_back(other.m_strName);
                    break;
                }
                start = comma == std::string::npos ? parts.size() + 1 : comma + 2;
            }
        }
        if (members.empty()) {
            return;
        }
        std::vector<std::string>& lines = entry.m_lstLines;
        // Before the localities, which close an entry.
        auto at = std::find(lines.begin(), lines.end(), "#Localities:");
        // Without localities the search gives end(), so the members are appended. insert() may
        // move the whole vector, so the iterator has to be taken anew from its result each time.
        at = lines.insert(at, "#Members:") + 1;
        for (const std::string& name : members) {
            at = lines.insert(at, "/" + EscapeRtfText(name)) + 1;
        }
    }

    void RenderEntry(WorkEntry& entry) {
        // Gives the entry's position by pointer arithmetic, so the argument must be an element of
        // m_lstEntries and not a copy.
        const size_t self = static_cast<size_t>(&entry - m_lstEntries.data());
        const SourceEntry& source = *entry.m_pSource;
        std::vector<std::string>& lines = entry.m_lstLines;
        lines.push_back("@" + entry.m_strName);
        // A species carries no status line; the other statuses rendered here are spelled out.
        if (entry.m_nStatus != EntryStatus::Species) {
            lines.push_back("#Status:");
            lines.push_back("/" + std::string(EntryStatusText(entry.m_nStatus)));
        }
        std::vector<const SourceEntry*> parts{&source};
        parts.insert(parts.end(), entry.m_lstRows.begin(), entry.m_lstRows.end());
        bool hasVarietyOf = false;
        for (const SourceEntry* part : parts) {
            CheckSystemOfSpaceGroup(*part);
        }
        // The subject table sets the order of the headings, whatever order the source uses. Values
        // of one subject from the mineral file and from merged rows come together under one
        // heading, the mineral file's first.
        for (const SourceSubject& subject : GetSourceSubjects()) {
            bool headed = false;
            for (const SourceEntry* part : parts) {
                for (const SourceField& field : part->m_lstFields) {
                    // Compared by address, so the fields must point into the same table that
                    // GetSourceSubjects returns.
                    if (field.m_pSubject != &subject) {
                        continue;
                    }
                    if (subject.m_nValue == SubjectValue::SourceTags) {
                        CheckSourceTags(*part, field);
                        continue;
                    }
                    // Noted before rendering, so a VarietyOf: with a bad reference gets its own
                    // error and is not reported as missing as well.
                    hasVarietyOf = hasVarietyOf || subject.m_strKey == "VarietyOf";
                    std::string line;
                    if (!RenderValue(*part, field, self, line)) {
                        continue;
                    }
                    // The heading waits for the first value that renders, so failed values leave
                    // no empty heading behind.
                    if (!headed) {
                        lines.push_back("#" + std::string(subject.m_strHeading));
                        headed = true;
                    }
                    lines.push_back(std::move(line));
                }
            }
        }
        if (entry.m_nStatus == EntryStatus::Variety && !hasVarietyOf) {
            m_diag.Error(Where(source, source.m_nLine),
                         "variety \"" + source.m_strName +
                             "\" needs VarietyOf: naming its species");
        }
        RenderLocalities(entry, source);
    }

    // Has to be the last step of RenderEntry, because the localities close an entry. It also fills
    // m_lstLocalities for the index, so the data file and the index hold the same places.
    void RenderLocalities(WorkEntry& entry, const SourceEntry& source) {
        if (source.m_lstLocalities.empty()) {
            return;
        }
        std::vector<std::string>& lines = entry.m_lstLines;
        lines.emplace_back("#Localities:");
        std::unordered_set<std::string> seen;
        for (const SourceLocality& locality : source.m_lstLocalities) {
            const std::string where = Where(source, locality.m_nLine);
            std::string name;
            std::string problem;
            if (!ToAnsi(locality.m_strName, name, where)) {
                continue;
            }
            if (!CheckLocality(name, problem)) {
                m_diag.Error(where, problem);
                continue;
            }
            LocalityOut out{ReverseLocalityName(name), locality.m_bUncertain};
            // WriteLocalityIndex puts "?" in front of an uncertain locality, so a name starting
            // with it would look like that mark.
            if (out.m_strReversed.front() == '?') {
                m_diag.Error(where,
                             "the most general part of a locality must not start with \"?\"");
                continue;
            }
            // Ignores case but not accents, unlike entry names. A repeated locality is dropped
            // whole, along with its comments and its uncertain flag.
            if (!seen.insert(AnsiLower(name)).second) {
                m_diag.Warning(where, "\"" + locality.m_strName + "\" is listed twice; kept once");
                continue;
            }
            lines.push_back("/" + name);
            if (locality.m_bUncertain) {
                lines.emplace_back(kUncertainComment);
            }
            for (const std::string& comment : locality.m_lstComments) {
                std::string ansi;
                if (ToAnsi(comment, ansi, where) && !ansi.empty()) {
                    // A comment must not read as a locality or as the next entry.
                    lines.push_back(GuardLine(EscapeRtfText(ansi), "@/"));
                }
            }
            entry.m_lstLocalities.push_back(std::move(out));
        }
    }

    void OrderEntries() {
        m_lstOrder.clear();
        for (size_t i = 0; i < m_lstEntries.size(); ++i) {
            if (m_lstEntries[i].m_bValid) {
                m_lstOrder.push_back(i);
            }
        }
        // By letter key first: the loader gives a letter its slot only while keys rise.
        std::sort(m_lstOrder.begin(), m_lstOrder.end(), [this](size_t a, size_t b) {
            const WorkEntry& x = m_lstEntries[a];
            const WorkEntry& y = m_lstEntries[b];
            if (x.m_nKey != y.m_nKey) {
                return x.m_nKey < y.m_nKey;
            }
            // Accents are folded for the comparison, so an accented letter sorts with its plain
            // form. The byte comparison at the end settles remaining ties, which keeps the output
            // the same from run to run although std::sort is not stable.
            const int order = AnsiCompareNoCase(x.m_strFolded, y.m_strFolded);
            if (order != 0) {
                return order < 0;
            }
            return x.m_strName < y.m_strName;
        });
    }

    // Expects a key from MineralIndex::LetterKey: 'q' gives "q.dat", and keys outside a to z share
    // one file.
    static std::string DataFileName(unsigned char key) {
        if (key >= 'a' && key <= 'z') {
            return std::string(1, static_cast<char>(key)) + ".dat";
        }
        return "other.dat";
    }

    void WriteIndexAndData() {
        std::string index;
        index.reserve(m_lstOrder.size() * IndexRecord::kSize);
        DatabaseCounts& counts = m_out.m_counts;
        PropertyTableWriter properties;
        for (const size_t i : m_lstOrder) {
            const WorkEntry& entry = m_lstEntries[i];
            if (entry.m_nStatus == EntryStatus::Species) {
                properties.AddSpecies(*entry.m_pSource, entry.m_strName, m_diag);
            }
            IndexRecord record;
            record.m_strName = entry.m_strName;
            // Varieties, groups and unlisted entries have neither this flag nor m_bSynonym.
            record.m_bAccepted = entry.m_nStatus == EntryStatus::Species ? 1 : 0;
            if (entry.m_nStatus == EntryStatus::Synonym) {
                record.m_bSynonym = 1;
                record.m_strRef = m_lstEntries[entry.m_nSynonymOf].m_strName;
                ++counts.m_nSynonyms;
            } else {
                record.m_strRef = DataFileName(entry.m_nKey);
                // The first entry of a letter creates its file here. Entries arrive in index
                // order, so the texts within a data file are in that order too.
                std::string& data = m_out.m_mapFiles[record.m_strRef];
                // Tested before the cast, which could not hold a larger value. The limit applies
                // to where an entry starts, not to where its text ends.
                if (data.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
                    m_diag.Error(record.m_strRef, "data file too large for 32-bit offsets");
                    return;
                }
                // The offset is the file size before the entry is added. If the first entry has
                // the lines "@A" and "/x", it starts at 0 and takes 6 bytes with its line feeds,
                // so the next one starts at 6.
                record.m_nOffset = static_cast<int32_t>(data.size());
                for (const std::string& line : entry.m_lstLines) {
                    data += line;
                    data += '\n';
                }
                // m_nVarieties counts whatever is neither species nor synonym, so groups and
                // unlisted entries are in it as well.
                ++(entry.m_nStatus == EntryStatus::Species ? counts.m_nSpecies
                                                           : counts.m_nVarieties);
            }
            record.AppendTo(index);
        }
        counts.m_nEntries = static_cast<int>(m_lstOrder.size());
        m_out.m_mapFiles[DatabaseFolder::kIndex] = std::move(index);
        m_out.m_mapFiles[PropertyTable::kFileName] = properties.Bytes();
    }

    void WriteLocalityIndex() {
        // Sorting the distinct localities once and the lines by rank keeps the locale-aware
        // comparison off the 200,000 lines.
        std::unordered_map<std::string_view, size_t> ids;
        // The views point at the m_strReversed strings in m_lstEntries, which must stay unchanged
        // until this method is done. A locality's id is its position in this list, in order of
        // first appearance.
        std::vector<std::string_view> localities;
        // Runs parallel to each entry's m_lstLocalities: the k-th id belongs to the k-th locality,
        // and the line-building loop below depends on that.
        std::vector<std::vector<size_t>> idsOfEntry(m_lstOrder.size());
        for (size_t position = 0; position < m_lstOrder.size(); ++position) {
            for (const LocalityOut& locality : m_lstEntries[m_lstOrder[position]].m_lstLocalities) {
                const auto [it, added] = ids.emplace(locality.m_strReversed, localities.size());
                if (added) {
                    localities.push_back(locality.m_strReversed);
                }
                idsOfEntry[position].push_back(it->second);
            }
        }
        std::vector<size_t> byName(localities.size());
        for (size_t id = 0; id < byName.size(); ++id) {
            byName[id] = id;
        }
        std::sort(byName.begin(), byName.end(), [&localities](size_t a, size_t b) {
            const int order = AnsiCompareNoCase(localities[a], localities[b]);
            // Names that compare equal without regard to case are still distinct here, so the
            // bytes decide between them.
            return order != 0 ? order < 0 : localities[a] < localities[b];
        });
        // The inverse of byName: if byName is {2, 0, 1}, id 2 comes first, so rank[2] = 0, rank[0]
        // = 1 and rank[1] = 2.
        std::vector<size_t> rank(localities.size());
        for (size_t r = 0; r < byName.size(); ++r) {
            rank[byName[r]] = r;
        }
        struct Line {
            size_t m_nRank;
            size_t m_nEntry; // position in index order
            const LocalityOut* m_pLocality;
        };
        std::vector<Line> lines;
        for (size_t position = 0; position < m_lstOrder.size(); ++position) {
            const std::vector<LocalityOut>& list =
                m_lstEntries[m_lstOrder[position]].m_lstLocalities;
            for (size_t k = 0; k < list.size(); ++k) {
                lines.push_back(Line{rank[idsOfEntry[position][k]], position, &list[k]});
            }
        }
        // Within one locality the minerals follow the index order. The uncertain mark plays no
        // part, so certain and uncertain finds at the same place stand together.
        std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
            return a.m_nRank != b.m_nRank ? a.m_nRank < b.m_nRank : a.m_nEntry < b.m_nEntry;
        });
        std::string& file = m_out.m_mapFiles[DatabaseFolder::kLocalities];
        // An uncertain find of Quartz at the reversed locality "A, B" becomes the line *?A,
        // B\Quartz, and a certain one lacks the question mark.
        for (const Line& line : lines) {
            file += kLocalityLead;
            if (line.m_pLocality->m_bUncertain) {
                file += '?';
            }
            file += line.m_pLocality->m_strReversed;
            file += '\\';
            file += m_lstEntries[m_lstOrder[line.m_nEntry]].m_strName;
            file += '\n';
        }
        // The first count takes in each pairing of mineral and locality, the second each distinct
        // locality once.
        m_out.m_counts.m_nLocalityLines = static_cast<int>(lines.size());
        m_out.m_counts.m_nLocalities = static_cast<int>(localities.size());
    }

    void WriteTips() {
        // Returning before the map is touched means that a source without tips yields no tips
        // file, not an empty one.
        if (m_source.m_lstTips.empty()) {
            return;
        }
        std::string& file = m_out.m_mapFiles[DatabaseFolder::kTips];
        for (const SourceTip& tip : m_source.m_lstTips) {
            const std::string where =
                DatabaseDiagnostics::Where(DatabaseFolder::kTips, tip.m_nLine);
            std::string ansi;
            if (!ToAnsi(tip.m_strText, ansi, where)) {
                continue;
            }
            // Counted after conversion, in Windows-1252 bytes, so an accented letter counts once
            // although UTF-8 needs two bytes for it.
            if (ansi.size() > kMaxTipLength) {
                m_diag.Error(where, "a tip may have at most 999 characters");
                continue;
            }
            // The empty test must come first, because front() needs a character.
            if (ansi.empty() || ansi.front() == ' ' || ansi.front() == ';') {
                m_diag.Error(where, "a tip must not be empty or start with a blank or \";\"");
                continue;
            }
            file += ansi;
            file += '\n';
            ++m_out.m_counts.m_nTips;
        }
    }

    void WriteArticles() {
        bool introduction = false;
        for (const SourceArticle& article : m_source.m_lstArticles) {
            const std::string where = "articles/" + article.m_strFileName;
            if (!article.m_strBytes.starts_with("{\\rtf")) {
                m_diag.Error(where, "not a rich-text file (it must start with {\\rtf)");
                continue;
            }
            // The 4 stands for the extension: "Introduction.rtf" has 16 characters and counts as
            // 12. The subtraction is unsigned, so file names must have at least four characters.
            if (article.m_strFileName.size() - 4 > kMaxArticleName) {
                m_diag.Error(where, "the name is too long for the Articles page");
                continue;
            }
            // Set after the checks, so an introduction that was refused also leads to the warning
            // below.
            introduction = introduction || article.m_strFileName == DatabaseFolder::kIntroduction;
            // The article's bytes are stored unchanged; unlike the other texts, they are not
            // converted.
            m_out.m_mapFiles[std::string(DatabaseFolder::kArticlesFolder) + "/" +
                             article.m_strFileName] = article.m_strBytes;
            ++m_out.m_counts.m_nArticles;
        }
        if (!introduction) {
            m_diag.Warning("articles",
                           "no Introduction.rtf: the program starts with an empty window");
        }
    }

    const DatabaseSource& m_source;
    CompiledDatabase& m_out;
    DatabaseDiagnostics& m_diag;
    std::vector<WorkEntry> m_lstEntries;
    std::unordered_map<std::string, size_t> m_mapByName; // AnsiLower(FoldAccents(name))
    std::vector<size_t> m_lstOrder;                      // index order
};

} // namespace

bool CompileDatabase(const DatabaseSource& source, CompiledDatabase& out,
                     DatabaseDiagnostics& diag) {
    // The steps add to the counts and append to files in the map, so results left from an earlier
    // call would mix with the new ones.
    out = CompiledDatabase{};
    Compiler compiler(source, out, diag);
    return compiler.Run();
}
