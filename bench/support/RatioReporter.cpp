/*
 * Collects benchmark times while the console table is printed and later divides one by another.
 * ReportRuns files each successful result under its name without the repetitions part, and Time
 * prefers a reported median over one worked out from the single runs. PrintRatio therefore has to
 * come after the benchmarks have run.
 */
#include "RatioReporter.h"

#include <algorithm>
#include <iostream>

namespace {

// The name without the repetitions part, as the caller knows it.
std::string BaseName(const benchmark::BenchmarkReporter::Run& run) {
    benchmark::BenchmarkName name = run.run_name;
    name.repetitions.clear();
    return name.str();
}

// Takes a copy to sort and needs at least one value; {1, 4, 2, 3} gives 2.5.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred) {
            continue;
        }
        if (run.run_type == Run::RT_Iteration) {
            // The time is per iteration in the benchmark's own unit, so two compared benchmarks
            // must share a unit.
            m_mapRuns[BaseName(run)].push_back(run.GetAdjustedRealTime());
        } else if (run.aggregate_name == "median") {
            m_mapMedians[BaseName(run)] = run.GetAdjustedRealTime();
        }
    }
}

double RatioReporter::Time(const std::string& name) const {
    if (const auto median = m_mapMedians.find(name); median != m_mapMedians.end()) {
        return median->second;
    }
    if (const auto times = m_mapRuns.find(name);
        times != m_mapRuns.end() && !times->second.empty()) {
        return Median(times->second);
    }
    return -1;
}

void RatioReporter::PrintRatio(const char* what, const std::string& ours,
                               const std::string& reference) const {
    const double a = Time(ours);
    const double b = Time(reference);
    // Prints nothing if either time is missing or the reference is zero.
    if (a >= 0 && b > 0) {
        std::cout << what << ": " << a / b << "x\n";
    }
}
