#pragma once

#include <string>
#include <string_view>
#include <vector>

// The errors and warnings of one database build, each one line of UTF-8 text that names
// where the problem is ("data/minerals/q.txt:148: ..."). Any error fails the build.
class DatabaseDiagnostics final {
public:
    void Error(std::string_view where, std::string_view message);
    void Warning(std::string_view where, std::string_view message);

    bool HasErrors() const { return !m_lstErrors.empty(); }
    const std::vector<std::string>& GetErrors() const { return m_lstErrors; }
    const std::vector<std::string>& GetWarnings() const { return m_lstWarnings; }

    // "file:line", or just the file when the line is 0.
    static std::string Where(std::string_view file, int line);

private:
    std::vector<std::string> m_lstErrors;
    std::vector<std::string> m_lstWarnings;
};
