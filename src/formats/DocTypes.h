#pragma once

#include <string>

// Document types: indexes into the fixed document-type table.
inline constexpr int kDocTypeNone = -1;
inline constexpr int kDocTypeWinWord2 = 0;
inline constexpr int kDocTypeWinWord6 = 1; // Word 6 as found: readable, not writable
inline constexpr int kDocTypeWord6 = 2;    // the program's own document format
inline constexpr int kDocTypeWrite = 3;
inline constexpr int kDocTypeRichText = 4;
inline constexpr int kDocTypeText = 5;
inline constexpr int kDocTypeDosText = 6;
inline constexpr int kDocTypeAll = 7;
inline constexpr int kDocTypeExecutable = 8;
inline constexpr int kDocTypeEmbedded = 9;
inline constexpr int kDocTypeCount = 10;

// One row of the table as shipped, before any converter check.
struct DocTypeEntry {
    int m_nType;
    int m_nDescriptionId; // string id, 0 = none
    const char* m_pszDescription;
    bool m_bRead;
    bool m_bWrite;
    bool m_bDuplicate;          // repeats another row and stays out of every file-type list
    const char* m_pszConverter; // converter library, or nullptr
};

// The row for a type, or nullptr outside 0..9.
const DocTypeEntry* FindDocTypeEntry(int type);

// Types 5 and 6 are read and written as plain text, every other one as rich text.
inline bool IsTextDocType(int type) {
    return type == kDocTypeText || type == kDocTypeDosText;
}

// Field `field` of the type's description (0 file-type name, 1 open label, 2 pattern,
// 3 document name); empty when the row has no string or the string has fewer fields.
std::string DocTypeField(int type, int field);

// The pattern without its first character (".doc", ".*"), empty when there is no pattern.
std::string DocTypeExtension(int type);
