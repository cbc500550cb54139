#pragma once

#include <span>
#include <string_view>

// The keys of the database source and the subjects they become in the data files.

enum class EntryStatus {
    Species,     // an accepted species: the index's accepted flag is set
    Variety,     // a variety of a species ("VarietyOf" names it)
    Synonym,     // another name for an entry ("See" names it); a synonym record, no text
    Discredited, // a name no longer accepted
    Group,       // the name of a group or series
    Unlisted,    // a name the locality records use that the species list lacks
};

// "species" -> EntryStatus::Species and so on; false for any other word.
bool ParseEntryStatus(std::string_view word, EntryStatus& status);
std::string_view EntryStatusWord(EntryStatus status);
// The value of the "Status:" subject in a non-species entry ("Variety", "Group name", ...).
std::string_view EntryStatusText(EntryStatus status);

enum class SubjectValue {
    Text,       // plain text, shown as written
    Formula,    // formula markup: a caret line where it can be, else a rich-text data line
    Markup,     // formula markup, always a rich-text data line (space groups)
    Reference,  // the name of another entry; the build refuses a name with no entry
    Note,       // free text under "Notes:"; the key may repeat
    SourceTags, // "Hardness mindat, Colour wikipedia": where each value came from; not shown
};

struct SourceSubject {
    std::string_view m_strKey;     // the source key: "SpecificGravity"
    std::string_view m_strHeading; // the heading in the data file, without "#": "SpecificGravity:"
    SubjectValue m_nValue;
};

// Every subject, in the order an entry shows them (physical description first, then the
// record of the name, notes last; the localities always close an entry).
std::span<const SourceSubject> GetSourceSubjects();
const SourceSubject* FindSourceSubject(std::string_view key);
