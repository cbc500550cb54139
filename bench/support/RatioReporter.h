#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Prints the usual table and keeps each benchmark's times, so a run can print how our code
// compares with the reference it timed alongside. With --benchmark_repetitions the ratio is
// taken between medians, also when only the aggregates are reported.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    // Prints "what: <ours / reference>x" when both ran without error.
    void PrintRatio(const char* what, const std::string& ours, const std::string& reference) const;

    // The benchmark's time: the median of its repetitions, or its one run; negative when it
    // did not run or failed.
    double Time(const std::string& name) const;

private:
    std::map<std::string, std::vector<double>> m_mapRuns; // per benchmark, each repetition
    std::map<std::string, double> m_mapMedians;           // the reported median, when there is one
};
