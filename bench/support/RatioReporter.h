#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Prints the usual table and keeps each benchmark's time, so a run can print how our code
// compares with the reference it timed alongside.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    // Prints "what: <ours / reference>x" when both ran without error.
    void PrintRatio(const char* what, const std::string& ours, const std::string& reference) const;

private:
    std::map<std::string, double> m_mapTimes;
};
