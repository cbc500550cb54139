/*
 * Keeps this run's own copy of which document types can be read and written, and builds the file
 * dialogs' lists from it. The flags start as the fixed table has them, and the converter check can
 * only clear them. The list functions check all the types first, so a list and the positions
 * counted in it rest on the same flags.
 */
#include "DocTypeTable.h"

DocTypeTable::DocTypeTable(ConverterExists converterExists, bool doubleByteSystem)
    : m_converterExists(std::move(converterExists)), m_bDoubleByte(doubleByteSystem) {
    for (int type = 0; type < kDocTypeCount; ++type) {
        const DocTypeEntry* entry = FindDocTypeEntry(type);
        m_bRead[type] = entry->m_bRead;
        m_bWrite[type] = entry->m_bWrite;
    }
}

void DocTypeTable::CheckConverterFiles() {
    if (m_bChecked) {
        return;
    }
    for (int type = 0; type < kDocTypeCount; ++type) {
        CheckConverterFile(type);
    }
    m_bChecked = true;
}

void DocTypeTable::CheckConverterFile(int type) {
    if (type < 0 || type >= kDocTypeCount || m_bTypeChecked[type]) {
        return;
    }
    // Set before the callback is asked, so each type is asked about once and its result holds for
    // the rest of the run.
    m_bTypeChecked[type] = true;
    const DocTypeEntry* entry = FindDocTypeEntry(type);
    // An empty callback counts as every converter missing: types 1, 2 and 3 are then switched off,
    // while 4 and 5, which name no converter, keep their flags.
    const bool missingConverter = entry->m_pszConverter != nullptr &&
                                  !(m_converterExists && m_converterExists(entry->m_pszConverter));
    if (missingConverter || (type == kDocTypeDosText && m_bDoubleByte)) {
        m_bRead[type] = false;
        m_bWrite[type] = false;
    }
}

bool DocTypeTable::CanRead(int type) {
    CheckConverterFile(type);
    // The check above ignores a type out of range, so the range is tested again here before the
    // array is indexed.
    return type >= 0 && type < kDocTypeCount && m_bRead[type];
}

bool DocTypeTable::CanWrite(int type) {
    CheckConverterFile(type);
    return type >= 0 && type < kDocTypeCount && m_bWrite[type];
}

// The type must be in 0..9, because the row pointer is used without a null test; callers check or
// loop within that range.
bool DocTypeTable::InList(int type, bool forOpen) const {
    if (FindDocTypeEntry(type)->m_bDuplicate) {
        return false;
    }
    return forOpen ? m_bRead[type] : m_bWrite[type];
}

std::vector<std::pair<std::string, std::string>> DocTypeTable::BuildFileFilter(bool forOpen) {
    CheckConverterFiles();
    std::vector<std::pair<std::string, std::string>> filter;
    for (int type = 0; type < kDocTypeCount; ++type) {
        if (InList(type, forOpen)) {
            filter.emplace_back(DocTypeField(type, forOpen ? 1 : 0), DocTypeField(type, 2));
        }
    }
    return filter;
}

int DocTypeTable::FilterIndexFromDocType(int type, bool forOpen) {
    CheckConverterFiles();
    if (type < 0 || type >= kDocTypeCount || !InList(type, forOpen)) {
        return -1;
    }
    // The position is the number of listed types before this one. With no type switched off, the
    // save list is 2, 4, 5, 6, so type 5 gives 2.
    int index = 0;
    for (int t = 0; t < type; ++t) {
        if (InList(t, forOpen)) {
            ++index;
        }
    }
    return index;
}

int DocTypeTable::DocTypeFromFilterIndex(int index, bool forOpen) {
    CheckConverterFiles();
    // Counts down over the listed types, the reverse of FilterIndexFromDocType: position 2 of the
    // save list 2, 4, 5, 6 gives type 5. A negative index skips the loop.
    for (int type = 0; type < kDocTypeCount && index >= 0; ++type) {
        if (InList(type, forOpen)) {
            if (index == 0) {
                return type;
            }
            --index;
        }
    }
    return -1;
}
