#pragma once

#include <string>

struct EntryLine;

// Turns the classified lines of one mineral entry into the body of its report, in file
// order. Free text leaves a run open (the pending-text flag); whatever follows it closes the
// run with its own fragment first.
class MineralBodyWriter final {
public:
    explicit MineralBodyWriter(std::string& report) : m_strReport(report) {}
    MineralBodyWriter(const MineralBodyWriter&) = delete;
    MineralBodyWriter& operator=(const MineralBodyWriter&) = delete;

    void Append(const EntryLine& line);

    bool IsTextPending() const { return m_bPendingText; }

private:
    std::string& m_strReport;
    bool m_bPendingText = false;
};
