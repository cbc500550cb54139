#pragma once

#include <string>
#include <vector>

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

// No fewer bytes than MineralBodyWriter appends for `lines`, and little more: room to reserve
// once, so that a long report is not copied as it grows.
size_t MineralBodyBytesAtMost(const std::vector<EntryLine>& lines);
