// `orvane report NAME` as a whole command on the shipped database against `cat` of the data
// file that holds the entry, in the same run, pair by pair, with the peak memory of each.
// Quartz has the longest report; Abelsonite a short one, so its time is mostly the start-up.
// ORVANE_CLI, when set, names another build of the tool to time (an older one, say).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "ProcessPairs.h"
#include "TempDir.h"
#include "database/MineralIndex.h"

namespace {

std::string Program() {
    const char* other = std::getenv("ORVANE_CLI");
    return other != nullptr && *other != '\0' ? other : ORVANE_BIN_DIR "/orvane";
}

void BM_Report(benchmark::State& state, const std::string& name, const std::string& dataFile) {
    const ProcessCommand ours{{Program(), "report", name}, {}, ORVANE_SHIPPED_DATABASE_DIR, {}};
    const ProcessCommand cat{{"cat", dataFile}, {}, ORVANE_SHIPPED_DATABASE_DIR, {}};
    RunPairBenchmark(state, ours, cat, "report " + name + " / cat " + dataFile, "cat");
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    MineralIndex index;
    {
        const ScopedCurrentDir cwd(ORVANE_SHIPPED_DATABASE_DIR);
        index.Reload(nullptr);
    }
    for (const char* name : {"quartz", "abelsonite"}) {
        const IndexEntry* entry = index.Find(name);
        if (entry == nullptr || entry->IsSynonym()) {
            return 1;
        }
        RegisterPairBenchmark(std::string("BM_Report/") + name,
                              [name, ref = std::string(entry->GetRef())](benchmark::State& state) {
                                  BM_Report(state, name, ref);
                              });
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
