// A typical property search over every species of the shipped database (copper, a hardness
// of 3 to 4, a metallic lustre), against a plain scan of a std::vector of the same records
// testing the same three conditions by hand, in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "database/PropertySearch.h"
#include "database/PropertyTable.h"

namespace {

// Builds the query timed by BM_PropertySearch. BM_PlainScan writes the same three conditions out
// by hand, so a change here has to be made there too, or the printed ratio compares two different
// questions.
PropertyQuery TypicalQuery() {
    PropertyQuery query;
    ElementCondition copper;
    copper.m_elements.Add(29);
    query.m_lstElements = {copper};
    // Hardness is held in thousandths, so 3000 to 4000 is the range 3 to 4.
    query.m_hardness = PropertyRange{true, 3000, 4000};
    query.m_lstTerms = {{TermKind::Lustre, {"metallic"}}};
    return query;
}

void BM_PlainScan(benchmark::State& state, const PropertyTable& table) {
    const std::vector<MineralProperties>& records = table.Records();
    // The term text is compared once, before timing starts, and kept as one flag per term id. The
    // timed loop then only looks up flags, which keeps the reference as cheap as a hand-written
    // scan can be.
    std::vector<bool> metallic(table.Terms().size());
    for (size_t id = 0; id < metallic.size(); ++id) {
        metallic[id] = table.Terms()[id].m_nKind == TermKind::Lustre &&
                       table.Terms()[id].m_strText == "metallic";
    }
    ElementSet copper;
    copper.Add(29);
    for (auto _ : state) {
        std::vector<const MineralProperties*> hits;
        for (const MineralProperties& record : records) {
            // A record passes when its hardness range overlaps 3000 to 4000, ends included: 2500
            // to 3000 is kept, because its maximum is not below 3000, while 4500 to 5000 is
            // skipped, because its minimum is above 4000. An unknown hardness is a miss.
            if (!copper.IsSubsetOf(record.m_elements) || !record.m_hardness.m_bKnown ||
                record.m_hardness.m_nMin > 4000 || record.m_hardness.m_nMax < 3000) {
                continue;
            }
            for (const uint16_t id : record.m_lstTerms) {
                if (metallic[id]) {
                    hits.push_back(&record);
                    // Leaving at the first metallic term puts a record in the hits once at most.
                    break;
                }
            }
        }
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["species"] = static_cast<double>(records.size());
}

void BM_PropertySearch(benchmark::State& state, const PropertyTable& table) {
    const PropertyQuery query = TypicalQuery();
    size_t hits = 0;
    for (auto _ : state) {
        const PropertySearchResult result = SearchProperties(table, query);
        hits = result.m_lstHits.size();
        benchmark::DoNotOptimize(result.m_lstHits.data());
    }
    state.counters["matches"] = static_cast<double>(hits);
}

// Sets m_bSimilar, which TypicalQuery leaves alone. No reference scan asks this question, so main
// prints no ratio for it.
void BM_SimilarSearch(benchmark::State& state, const PropertyTable& table) {
    PropertyQuery query;
    query.m_hardness = PropertyRange{true, 3000, 3500};
    query.m_gravity = PropertyRange{true, 2600, 2800};
    query.m_lstTerms = {{TermKind::Streak, {"white"}}, {TermKind::Lustre, {"vitreous"}}};
    query.m_bSimilar = true;
    for (auto _ : state) {
        const PropertySearchResult result = SearchProperties(table, query);
        benchmark::DoNotOptimize(result.m_lstHits.data());
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // The benchmarks hold this table through std::cref, not a copy, so it has to stay alive until
    // RunSpecifiedBenchmarks returns.
    PropertyTable table;
    std::string error;
    if (!table.Load(ORVANE_SHIPPED_DATABASE_DIR, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    benchmark::RegisterBenchmark("BM_PlainScan", BM_PlainScan, std::cref(table))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_PropertySearch", BM_PropertySearch, std::cref(table))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_SimilarSearch", BM_SimilarSearch, std::cref(table))
        ->Unit(benchmark::kMicrosecond);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Both names must match the ones registered above.
    reporter.PrintRatio("property search / plain scan of the same records", "BM_PropertySearch",
                        "BM_PlainScan");
    benchmark::Shutdown();
    return 0;
}
