/*
 * Tests subjects by substring search, so "CIM:Crystal" also counts as inline.
 */
#include "database/MineralEntry.h"

bool IsInlineSubject(std::string_view subject) {
    return kInlineSubjects.find(subject) != std::string_view::npos;
}
