#include "RatioReporter.h"

#include <iostream>

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
            m_mapTimes[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }
}

void RatioReporter::PrintRatio(const char* what, const std::string& ours,
                               const std::string& reference) const {
    const auto a = m_mapTimes.find(ours);
    const auto b = m_mapTimes.find(reference);
    if (a != m_mapTimes.end() && b != m_mapTimes.end() && b->second > 0) {
        std::cout << what << ": " << a->second / b->second << "x\n";
    }
}
