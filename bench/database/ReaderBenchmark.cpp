// Reading the text files: the whole locality index through LocalityIndexReader, and one
// large mineral entry through the entry reader, each against a plain getline loop over the
// same bytes in the same run; the ratios are printed at the end.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "TempDir.h"
#include "database/LocalityIndexReader.h"
#include "database/MineralEntryReader.h"

namespace {

constexpr int kLocalityLines = 200000;  // about the size of the shipped locality index
constexpr int kEntryLocalities = 10000; // more than the largest shipped entry has
constexpr const char* kDataFile = "large.dat";

// A folder holding "global.loc" and a data file whose first entry is large; the process
// works in it.
class ReaderFixture final {
public:
    ReaderFixture() {
        std::string loc;
        for (int i = 0; i < kLocalityLines; ++i) {
            loc += i % 5 == 0 ? " ?" : " ";
            loc += "Country " + std::to_string(i % 97) + ", District " + std::to_string(i % 1013) +
                   ", Some Mine Name " + std::to_string(i) + "\\Mineralname" +
                   std::to_string(i % 4000) + "\r\n";
        }
        std::ofstream(LocalityIndexReader::kFileName, std::ios::binary) << loc;

        std::string data =
            "@Quartz\r\n#Formula:\r\n\\SiO^2\r\n#Hardness:\r\n/7\r\n#Localities:\r\n";
        for (int i = 0; i < kEntryLocalities; ++i) {
            data += "/Some Mine " + std::to_string(i) + ", District, Country\r\n";
            if (i % 4 == 0) {
                data += "Fine crystals to 5 cm.\r\n";
            }
        }
        data += "@Rutile\r\n/TiO^2\r\n";
        std::ofstream(kDataFile, std::ios::binary) << data;
    }
    ReaderFixture(const ReaderFixture&) = delete;
    ReaderFixture& operator=(const ReaderFixture&) = delete;

private:
    TempDir m_dir;
    ScopedCurrentDir m_cwd{m_dir.Path()};
};

// The references: getline over the same file, nothing else.
size_t GetlineLines(const char* name, bool stopAtEntryLine) {
    std::ifstream in(name, std::ios::binary);
    std::string line;
    size_t lines = 0;
    std::getline(in, line); // the first entry line, or the first locality line
    while (std::getline(in, line)) {
        if (stopAtEntryLine && !line.empty() && line[0] == '@') {
            break;
        }
        ++lines;
    }
    return lines;
}

void BM_GetlineLocalityIndex(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetlineLines(LocalityIndexReader::kFileName, false));
    }
}

void BM_LocalityIndexReader(benchmark::State& state) {
    for (auto _ : state) {
        LocalityIndexReader reader;
        reader.Open();
        // As the Places page reads it.
        LocalityLineParts line;
        size_t lines = 0;
        while (reader.Next(line)) {
            ++lines;
        }
        if (lines != static_cast<size_t>(kLocalityLines)) {
            state.SkipWithError("unexpected line count");
            break;
        }
    }
}

void BM_GetlineLargeEntry(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetlineLines(kDataFile, true));
    }
}

void BM_ReadLargeEntry(benchmark::State& state) {
    for (auto _ : state) {
        const MineralEntry entry = ReadMineralEntry(std::string(kDataFile), 0);
        if (entry.m_lstLines.size() != 5 ||
            entry.m_lstLines.back().m_lstLocalities.size() != kEntryLocalities) {
            state.SkipWithError("unexpected entry");
            break;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    const ReaderFixture fixture;
    benchmark::RegisterBenchmark("BM_GetlineLocalityIndex", BM_GetlineLocalityIndex)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_LocalityIndexReader", BM_LocalityIndexReader)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_GetlineLargeEntry", BM_GetlineLargeEntry)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_ReadLargeEntry", BM_ReadLargeEntry)
        ->Unit(benchmark::kMicrosecond);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("locality index reader / getline of the same file",
                        "BM_LocalityIndexReader", "BM_GetlineLocalityIndex");
    reporter.PrintRatio("large entry read / getline of the same lines", "BM_ReadLargeEntry",
                        "BM_GetlineLargeEntry");
    benchmark::Shutdown();
    return 0;
}
