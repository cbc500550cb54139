#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/FileBytes.h"

// One mineral entry of a data file, as classified lines in file order. The mineral report
// turns each line into its rich-text fragments. Every text views the entry's own bytes, so the
// texts live as long as the MineralEntry they came from.

enum class EntryLineKind {
    Heading,    // "#Subject:" - m_strText is the subject name (the line without its "#")
    Data,       // "/value"    - m_strText is the value (the line without its "/")
    Formula,    // "\CaCO^3"   - m_strText is the formula (the line without its backslash)
    FreeText,   // anything else, the empty line included - m_strText is the whole line
    Localities, // the line exactly "#Localities:" and the list after it, in m_lstLocalities
};

// One locality of the localities subject.
struct EntryLocality {
    std::string_view m_strName;                      // the "/" line without its "/"
    std::span<const std::string_view> m_lstComments; // the lines after it, each whole, in order
};

struct EntryLine {
    EntryLineKind m_nKind = EntryLineKind::FreeText;
    std::string_view m_strText;
    // Heading only: the value goes on the same line as the subject name (IsInlineSubject).
    bool m_bInline = false;
    // Localities only, in file order; may be empty (the report then appends nothing).
    std::vector<EntryLocality> m_lstLocalities;
};

// The most one entry may read. The largest real entries run to about a megabyte; this
// keeps a damaged file from filling memory.
inline constexpr size_t kMaxEntryBytes = size_t{16} << 20;

enum class EntryReadResult {
    Read,       // the file was opened; m_lstLines may still be empty
    CannotOpen, // the data file could not be opened; nothing was read
    TooLarge,   // the entry runs on past kMaxEntryBytes; nothing is kept
};

struct MineralEntry {
    EntryReadResult m_nResult = EntryReadResult::Read;
    std::vector<EntryLine> m_lstLines;
    // What the texts view: the entry's bytes as read, each line put right in place, and the
    // comments of every locality in file order. A move keeps both where they are; a copy
    // could not, so there is none.
    FileBytes m_bytes;
    std::vector<std::string_view> m_lstComments;
};

// The subjects whose value stands on the heading's own line: a subject name is inline when
// it is a substring of this text (case-sensitive), so "Crystal", "CIM" and "" are inline too.
inline constexpr std::string_view kInlineSubjects =
    "Formula:CIM:CrystalSystem:Streak:Colour:Hardness:SpecificGravity:Lustre:Cleavage:";

// The exact line that opens the localities subject ("#Localities: " is an ordinary heading).
inline constexpr std::string_view kLocalitiesLine = "#Localities:";

bool IsInlineSubject(std::string_view subject);
