// Loading and searching an index of 100,000 records. The load is measured against a plain
// read of the same file in the same run, and the ratio printed at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "TempDir.h"
#include "database/IndexRecord.h"
#include "database/MineralIndex.h"

namespace {

constexpr int kRecords = 100000;

// A folder holding "winorv32.idx" with kRecords alphabetical names; the process works in it.
class IndexFixture final {
public:
    IndexFixture() {
        static const char* const s_apSyllables[] = {"al",  "ber", "cit", "dol", "ens", "far",
                                                    "gan", "hem", "ite", "lon", "mar", "nit"};
        for (int i = 0; i < kRecords; ++i) {
            std::string name(1, static_cast<char>('A' + i % 26));
            for (int n = i, k = 0; k < 3; ++k, n /= 12) {
                name += s_apSyllables[n % 12];
            }
            name += std::to_string(i);
            m_lstNames.push_back(name);
        }
        std::sort(m_lstNames.begin(), m_lstNames.end());
        std::string bytes;
        bytes.reserve(static_cast<size_t>(kRecords) * IndexRecord::kSize);
        for (size_t i = 0; i < m_lstNames.size(); ++i) {
            IndexRecord r;
            r.m_strName = m_lstNames[i];
            r.m_nOffset = static_cast<int32_t>(i * 400);
            r.m_bAccepted = i % 3 != 0;
            r.m_bSynonym = i % 7 == 0;
            r.m_strRef = r.m_bSynonym ? m_lstNames[i / 2] : "minerals.dat";
            r.AppendTo(bytes);
        }
        std::ofstream(MineralIndex::kFileName, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        m_index.Reload(nullptr);
    }
    IndexFixture(const IndexFixture&) = delete;
    IndexFixture& operator=(const IndexFixture&) = delete;

    const std::vector<std::string>& Names() const { return m_lstNames; }
    const MineralIndex& Index() const { return m_index; }

private:
    TempDir m_dir;
    ScopedCurrentDir m_cwd{m_dir.Path()};
    std::vector<std::string> m_lstNames;
    MineralIndex m_index;
};

// The reference: the same file read in one go into a new buffer, nothing else. The buffer is
// allocated as the load allocates its own, not zero-filled: filling it first cost the reference
// a pass over the memory that the load does not make.
void BM_PlainRead(benchmark::State& state) {
    constexpr size_t kBytes = static_cast<size_t>(kRecords) * IndexRecord::kSize;
    for (auto _ : state) {
        std::ifstream in(MineralIndex::kFileName, std::ios::binary);
        auto bytes = std::make_unique_for_overwrite<char[]>(kBytes);
        in.read(bytes.get(), static_cast<std::streamsize>(kBytes));
        benchmark::DoNotOptimize(bytes.get());
    }
    state.SetBytesProcessed(state.iterations() * kRecords * IndexRecord::kSize);
}

void BM_IndexReload(benchmark::State& state) {
    MineralIndex index;
    for (auto _ : state) {
        index.Reload(nullptr);
        benchmark::DoNotOptimize(index.GetFirst());
    }
    state.SetBytesProcessed(state.iterations() * kRecords * IndexRecord::kSize);
    state.counters["entries"] = index.GetCount();
}

void BM_Find(benchmark::State& state, const MineralIndex& index, const std::string& name,
             bool found) {
    for (auto _ : state) {
        const IndexEntry* e = index.Find(name);
        if ((e != nullptr) != found) {
            state.SkipWithError("unexpected lookup result");
            break;
        }
        benchmark::DoNotOptimize(e);
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    const IndexFixture fixture;
    const MineralIndex& index = fixture.Index();
    const std::vector<std::string>& names = fixture.Names();
    benchmark::RegisterBenchmark("BM_PlainRead", BM_PlainRead)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_IndexReload", BM_IndexReload)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_FindFirst", BM_Find, std::cref(index), names.front(), true);
    benchmark::RegisterBenchmark("BM_FindMiddle", BM_Find, std::cref(index), names[kRecords / 2],
                                 true);
    benchmark::RegisterBenchmark("BM_FindLast", BM_Find, std::cref(index), names.back(), true);
    // A miss under "a" walks from the first letter to the end of the list.
    benchmark::RegisterBenchmark("BM_FindMissing", BM_Find, std::cref(index),
                                 std::string("Aabsent"), false)
        ->Unit(benchmark::kMicrosecond);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("index load / plain read of the same file", "BM_IndexReload",
                        "BM_PlainRead");
    benchmark::Shutdown();
    return 0;
}
