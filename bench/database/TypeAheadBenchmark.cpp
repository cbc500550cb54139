// Type-ahead over the names of the shipped database: the filter run for one key press, and
// the closest names after a miss, against a plain scan of the same folded names for the
// same text (no folding of the text, no ordering) in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "TempDir.h"
#include "database/MineralIndex.h"
#include "database/NameSuggestions.h"

namespace {

// What a user types, one key at a time.
const char* const kTyped[] = {"q", "qu", "qua", "quar", "quart", "ite", "r\xF6m", "pyr"};

void BM_PlainScan(benchmark::State& state, const std::vector<std::string>& folded) {
    size_t i = 0;
    for (auto _ : state) {
        const std::string_view key = kTyped[i++ % std::size(kTyped)];
        std::vector<size_t> hits;
        for (size_t n = 0; n < folded.size(); ++n) {
            if (folded[n].find(key) != std::string::npos) {
                hits.push_back(n);
            }
        }
        benchmark::DoNotOptimize(hits.data());
    }
}

void BM_TypeAheadKeyPress(benchmark::State& state, const NameSuggestions& names) {
    size_t i = 0;
    for (auto _ : state) {
        auto found = names.Matching(kTyped[i++ % std::size(kTyped)], 50);
        benchmark::DoNotOptimize(found.data());
    }
}

void BM_DidYouMean(benchmark::State& state, const NameSuggestions& names) {
    for (auto _ : state) {
        auto found = names.Closest("quarz", NameSuggestions::kMaxClosest);
        benchmark::DoNotOptimize(found.data());
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    MineralIndex index;
    {
        const ScopedCurrentDir cd(ORVANE_SHIPPED_DATABASE_DIR);
        if (!index.Reload(nullptr)) {
            std::fprintf(stderr, "no index in %s\n", ORVANE_SHIPPED_DATABASE_DIR);
            return 1;
        }
    }
    NameSuggestions names;
    names.Build(index);
    std::vector<std::string> folded;
    for (const IndexEntry* p = index.GetFirst(); p != nullptr; p = p->GetNext()) {
        folded.push_back(NameSuggestions::Fold(p->GetName()));
    }
    std::printf("%zu names\n", folded.size());
    benchmark::RegisterBenchmark("BM_PlainScan", BM_PlainScan, std::cref(folded))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_TypeAheadKeyPress", BM_TypeAheadKeyPress, std::cref(names))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_DidYouMean", BM_DidYouMean, std::cref(names))
        ->Unit(benchmark::kMicrosecond);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("type-ahead key press / plain scan", "BM_TypeAheadKeyPress",
                        "BM_PlainScan");
    reporter.PrintRatio("did you mean / plain scan", "BM_DidYouMean", "BM_PlainScan");
    benchmark::Shutdown();
    return 0;
}
