/*
 * Holds two constant tables, one of source keys with their headings and one of entry statuses, and
 * answers lookups by walking them from the top. A key or status word must match exactly, case
 * included. Pointers and spans handed out lead into the tables themselves and stay valid for the
 * whole program.
 */
#include "compiler/DatabaseSubjects.h"

namespace {

// Headings of the inline subjects keep the names the report knows (Formula:, CrystalSystem:,
// Hardness: ...); the others are written as a reader would say them.
constexpr SourceSubject kSubjects[] = {
    {"VarietyOf", "Variety of:", SubjectValue::Reference},
    {"See", "See:", SubjectValue::Reference},
    {"Formula", "Formula:", SubjectValue::Formula},
    {"CrystalSystem", "CrystalSystem:", SubjectValue::Text},
    {"SpaceGroup", "Space group:", SubjectValue::Markup},
    {"Class", "Class:", SubjectValue::Text},
    {"Group", "Group:", SubjectValue::Text},
    {"Colour", "Colour:", SubjectValue::Text},
    {"Streak", "Streak:", SubjectValue::Text},
    {"Lustre", "Lustre:", SubjectValue::Text},
    {"Diaphaneity", "Diaphaneity:", SubjectValue::Text},
    {"Hardness", "Hardness:", SubjectValue::Text},
    {"SpecificGravity", "SpecificGravity:", SubjectValue::Text},
    {"Cleavage", "Cleavage:", SubjectValue::Text},
    {"Parting", "Parting:", SubjectValue::Text},
    {"Fracture", "Fracture:", SubjectValue::Text},
    {"Tenacity", "Tenacity:", SubjectValue::Text},
    {"Habit", "Habit:", SubjectValue::Text},
    {"Optics", "Optical character:", SubjectValue::Text},
    {"IMA", "IMA number:", SubjectValue::Text},
    {"IMAStatus", "IMA status:", SubjectValue::Text},
    {"Symbol", "IMA symbol:", SubjectValue::Text},
    {"Published", "First published:", SubjectValue::Text},
    {"TypeLocality", "Type locality:", SubjectValue::Text},
    {"Note", "Notes:", SubjectValue::Note},
    {"Sources", "", SubjectValue::SourceTags},
};

// One row serves both directions: the source word is parsed to the status, and the status is
// turned back into its word or its display text.
struct StatusName {
    EntryStatus m_nStatus;
    std::string_view m_strWord;
    std::string_view m_strText;
};

// Each status needs its row here. Without one its word would be refused and both texts would come
// back empty.
constexpr StatusName kStatuses[] = {
    {EntryStatus::Species, "species", "Species"},
    {EntryStatus::Variety, "variety", "Variety"},
    {EntryStatus::Synonym, "synonym", "Synonym"},
    {EntryStatus::Discredited, "discredited", "Discredited name"},
    {EntryStatus::Group, "group", "Group name"},
    {EntryStatus::Unlisted, "unlisted", "Not in the IMA list of species"},
};

} // namespace

// Leaves `status` as it was when the word is unknown, so the caller's default survives.
bool ParseEntryStatus(std::string_view word, EntryStatus& status) {
    for (const StatusName& s : kStatuses) {
        if (s.m_strWord == word) {
            status = s.m_nStatus;
            return true;
        }
    }
    return false;
}

std::string_view EntryStatusWord(EntryStatus status) {
    for (const StatusName& s : kStatuses) {
        if (s.m_nStatus == status) {
            return s.m_strWord;
        }
    }
    return {};
}

// Group gives "Group name", whereas EntryStatusWord gives "group".
std::string_view EntryStatusText(EntryStatus status) {
    for (const StatusName& s : kStatuses) {
        if (s.m_nStatus == status) {
            return s.m_strText;
        }
    }
    return {};
}

// The order of the rows is the order callers get, so moving a row changes how entries are laid
// out.
std::span<const SourceSubject> GetSourceSubjects() {
    return kSubjects;
}

// Null for an unknown key: "hardness" finds nothing, "Hardness" does.
const SourceSubject* FindSourceSubject(std::string_view key) {
    for (const SourceSubject& subject : kSubjects) {
        if (subject.m_strKey == key) {
            return &subject;
        }
    }
    return nullptr;
}
