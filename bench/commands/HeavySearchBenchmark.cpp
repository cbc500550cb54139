// The heaviest locality searches, as whole commands on the shipped database: `orvane
// localities TEXT` against `grep -ciF TEXT global.loc` (which only counts the lines holding the
// text) in the same run, pair by pair, with the peak memory of each.
#include <benchmark/benchmark.h>

#include <string>

#include "ProcessPairs.h"

namespace {

void BM_Localities(benchmark::State& state, const std::string& text) {
    const ProcessCommand ours{
        {ORVANE_BIN_DIR "/orvane", "localities", text}, {}, ORVANE_SHIPPED_DATABASE_DIR, {}};
    const ProcessCommand grep{
        {"grep", "-ciF", text, "global.loc"}, {}, ORVANE_SHIPPED_DATABASE_DIR, {}};
    RunPairBenchmark(state, ours, grep, "localities \"" + text + "\" / grep -ciF", "grep");
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    for (const char* text : {"mine", "a", "quarry"}) {
        RegisterPairBenchmark(std::string("BM_Localities/") + text,
                              [text](benchmark::State& state) { BM_Localities(state, text); });
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
