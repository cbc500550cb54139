/*
 * Appends each error or warning, its place and message joined into one line, to a list of its own,
 * in the order they were reported.
 */
#include "compiler/DatabaseDiagnostics.h"

namespace {

std::string Join(std::string_view where, std::string_view message) {
    std::string line(where);
    // An empty place adds no ": ", so the message stands alone.
    if (!line.empty()) {
        line += ": ";
    }
    line += message;
    return line;
}

} // namespace

void DatabaseDiagnostics::Error(std::string_view where, std::string_view message) {
    m_lstErrors.push_back(Join(where, message));
}

void DatabaseDiagnostics::Warning(std::string_view where, std::string_view message) {
    m_lstWarnings.push_back(Join(where, message));
}

std::string DatabaseDiagnostics::Where(std::string_view file, int line) {
    std::string where(file);
    if (line > 0) {
        where += ':';
        where += std::to_string(line);
    }
    return where;
}
