// The heaviest locality searches, as whole commands on the shipped database: `orvane
// localities TEXT` against `grep -ciF TEXT global.loc` (which only counts the lines holding the
// text) in the same run, pair by pair, with the peak memory of each.
#include <benchmark/benchmark.h>

#include <iostream>
#include <string>

#include "ProcessPairs.h"

namespace {

constexpr int kPairs = 9;

void BM_Localities(benchmark::State& state, const std::string& text) {
    const ProcessCommand ours{
        {ORVANE_BIN_DIR "/orvane", "localities", text}, {}, ORVANE_SHIPPED_DATABASE_DIR};
    const ProcessCommand grep{
        {"grep", "-ciF", text, "global.loc"}, {}, ORVANE_SHIPPED_DATABASE_DIR};
    PairFigures figures;
    for (auto _ : state) {
        figures = RunPairs(ours, grep, kPairs);
        state.SetIterationTime(figures.m_dOursMedian);
    }
    if (!figures.m_bOk) {
        state.SkipWithError("a run failed");
        return;
    }
    state.counters["ours_ms"] = figures.m_dOursMedian * 1000;
    state.counters["grep_ms"] = figures.m_dReferenceMedian * 1000;
    state.counters["ratio"] = figures.m_dRatioMedian;
    state.counters["ours_MiB"] = static_cast<double>(figures.m_nOursPeakKiB) / 1024;
    state.counters["grep_MiB"] = static_cast<double>(figures.m_nReferencePeakKiB) / 1024;
    std::cout << "localities \"" << text << "\" / grep -ciF, median of " << figures.m_nPairs
              << " pairs: " << figures.m_dRatioMedian << "x\n";
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    for (const char* text : {"mine", "a", "quarry"}) {
        benchmark::RegisterBenchmark((std::string("BM_Localities/") + text).c_str(), BM_Localities,
                                     std::string(text))
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
