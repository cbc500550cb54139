/*
 * Gathers the searchable values of each species into records, and the words they share into one
 * term list. AddSpecies appends one record per call, in call order, even when some values could
 * not be read. TermId gives a pair of kind and text its number in the term list, and the records
 * hold only those numbers. Bytes encodes both lists as they stand at that moment, so it belongs
 * after the last species.
 */
#include "compiler/PropertyTableWriter.h"

#include <algorithm>

#include "compiler/AnsiTransliteration.h"
#include "compiler/DatabaseDiagnostics.h"
#include "compiler/DatabaseSource.h"
#include "database/FormulaElements.h"
#include "database/PropertyTable.h"
#include "platform/AnsiCase.h"

namespace {

constexpr size_t kMaxTermsPerRecord = 255;
constexpr size_t kMaxTermLength = 255;
constexpr size_t kMaxTerms = 65535; // ids are 16 bits

} // namespace

// An id is the term's index in m_lstTerms, so that list may only grow at its end. AddSpecies stops
// calling at 65535 terms, which makes 65534 the highest id and keeps the cast from losing bits.
uint16_t PropertyTableWriter::TermId(TermKind kind, std::string text) {
    const auto found = m_mapTermIds.find({kind, text});
    if (found != m_mapTermIds.end()) {
        return found->second;
    }
    const auto id = static_cast<uint16_t>(m_lstTerms.size());
    // The map copies the text first, because the next statement moves it away.
    m_mapTermIds.emplace(std::make_pair(kind, text), id);
    m_lstTerms.push_back(PropertyTerm{kind, std::move(text)});
    return id;
}

void PropertyTableWriter::AddSpecies(const SourceEntry& entry, const std::string& ansiName,
                                     DatabaseDiagnostics& diag) {
    MineralProperties record;
    record.m_strName = ansiName;
    const auto where = [&entry](const SourceField& field) {
        return DatabaseDiagnostics::Where(entry.m_strFile, field.m_nLine);
    };
    if (const SourceField* formula = entry.FindField("Formula");
        formula != nullptr && !TrimBlanks(formula->m_strValue).empty()) {
        const FormulaElements elements = ParseFormulaElements(formula->m_strValue);
        for (const std::string& unknown : elements.m_lstUnknown) {
            diag.Warning(where(*formula), "\"" + unknown +
                                              "\" in the formula names no element; a search "
                                              "by elements does not see it");
        }
        // A formula in which no element was recognised counts as no formula.
        record.m_bHasFormula = !elements.m_named.IsEmpty();
        record.m_elements = elements.m_named;
        record.m_lstElementSets = elements.m_lstOptions;
    }
    if (const SourceField* system = entry.FindField("CrystalSystem")) {
        // "Unknown" is an accepted value: it leaves the system unset by name but brings no
        // warning.
        if (!ParseCrystalSystem(TrimBlanks(system->m_strValue), record.m_nSystem) &&
            TrimBlanks(system->m_strValue) != "Unknown") {
            diag.Warning(where(*system),
                         "\"" + system->m_strValue + "\" is not a crystal system a search knows");
        }
    }
    // Each key is paired with the record's range that it fills, so both figures share the parsing
    // and the warning.
    for (const auto& [key, range] : {std::pair("Hardness", &record.m_hardness),
                                     std::pair("SpecificGravity", &record.m_gravity)}) {
        const SourceField* field = entry.FindField(key);
        bool calculated = false;
        if (field == nullptr) {
            continue;
        }
        if (!ParsePropertyRange(field->m_strValue, *range, calculated)) {
            diag.Warning(where(*field), "\"" + field->m_strValue +
                                            "\" is not a figure or range; a search does not "
                                            "see it");
            continue;
        }
        // The address tells which pass this is; only the gravity keeps its calculated flag.
        if (range == &record.m_gravity) {
            record.m_bGravityCalculated = calculated;
        }
    }
    for (int k = 0; k < kTermKindCount; ++k) {
        const auto kind = static_cast<TermKind>(k);
        const SourceField* field = entry.FindField(TermKindKey(kind));
        if (field == nullptr) {
            continue;
        }
        std::string ansi;
        std::string problem;
        if (!TransliterateToAnsi(field->m_strValue, ansi, problem)) {
            continue; // the data file's own rendering reports it as an error
        }
        std::string_view rest = ansi;
        while (!rest.empty()) {
            // Without a comma, substr takes all that is left and rest becomes empty, which ends
            // the loop. "Red, , red" yields one id: the blank part is skipped and the second "red"
            // is already in the record.
            const size_t comma = rest.find(',');
            const std::string term = AnsiLower(TrimBlanks(rest.substr(0, comma)));
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
            if (term.empty() || term.size() > kMaxTermLength ||
                record.m_lstTerms.size() == kMaxTermsPerRecord || m_lstTerms.size() == kMaxTerms) {
                continue;
            }
            const uint16_t id = TermId(kind, term);
            // Ids stay unique within a record and keep the order in which the terms first appear.
            if (std::find(record.m_lstTerms.begin(), record.m_lstTerms.end(), id) ==
                record.m_lstTerms.end()) {
                record.m_lstTerms.push_back(id);
            }
        }
    }
    m_lstRecords.push_back(std::move(record));
}

std::string PropertyTableWriter::Bytes() const {
    return EncodePropertyTable(m_lstTerms, m_lstRecords);
}
