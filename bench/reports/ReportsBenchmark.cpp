// The locality search over a locality index of 1,000,000 lines, 1 % of them matching, measured
// against `grep -ciF` on the same file in the same run; and the mineral report of an entry
// with 10,000 localities, measured against reading and sorting the same lines plainly.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "FixtureDatabase.h"
#include "TempDir.h"
#include "database/MineralIndex.h"
#include "platform/AnsiCase.h"
#include "reports/LocalitySearch.h"
#include "reports/MineralReport.h"
#include "reports/ReportMessages.h"

namespace {

constexpr int kLocalityLines = 1000000;
constexpr int kReportLocalities = 10000;
// Lower case on purpose of the test: the index holds "Tsumeb", so a match needs case to be
// ignored, as grep does with -i.
constexpr const char* kSearchText = "tsumeb";

// Stands in where the search wants somewhere to show messages, and drops them.
class SilentMessages final : public ReportMessages {
public:
    void Show(std::string_view, std::string_view, MessageIcon) override {}
};

// The names above 0x7F are single bytes, not UTF-8, so the search meets non-ASCII text. "Stra\xDF"
// is split from "e" because a hex escape takes in all hex digits that follow, and \xDFe would be
// one value too large for a char. No word may contain the search text, or more than the planted
// lines would match.
const std::vector<std::string>& Words() {
    static const std::vector<std::string> s_words = {"Otavi",
                                                     "Kombat",
                                                     "Grube",
                                                     "Mina",
                                                     "Bergwerk",
                                                     "Durango",
                                                     "Mapim\xED",
                                                     "Ojuela",
                                                     "Saxony",
                                                     "Freiberg",
                                                     "Cornwall",
                                                     "Redruth",
                                                     "Wheal",
                                                     "Quarry",
                                                     "Pit",
                                                     "Shaft",
                                                     "Valley",
                                                     "Mountain",
                                                     "Creek",
                                                     "Hill",
                                                     "S\xE3o Paulo",
                                                     "M\xFCnster",
                                                     "Stra\xDF"
                                                     "e",
                                                     "\xC6r\xF8",
                                                     "Lake",
                                                     "River",
                                                     "North",
                                                     "South"};
    return s_words;
}

const std::vector<std::string>& Countries() {
    static const std::vector<std::string> s_countries = {"Namibia", "Mexico", "Germany", "England",
                                                         "USA",     "Brazil", "Chile",   "Denmark"};
    return s_countries;
}

// The process works in a folder holding the generated database.
class BenchDatabase final {
public:
    BenchDatabase() : m_db(m_dir), m_cwd(m_dir.Path()) {
        // The fixed seed gives a build the same text in every run, so timings can be compared
        // between runs.
        std::mt19937 random(42);
        // Captures the engine by reference, so each draw moves it on. Both generated files draw
        // from it in turn; one more pick in the first loop changes all the text after it.
        auto pick = [&random](const std::vector<std::string>& from) {
            return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
        };
        std::string loc;
        // About 56 bytes a line, 56 MB in all, set aside at once to save repeated growth. It is
        // only an estimate, and longer text still fits.
        loc.reserve(static_cast<size_t>(kLocalityLines) * 56);
        for (int i = 0; i < kLocalityLines; ++i) {
            loc += ' ';
            loc += pick(Countries());
            loc += ", ";
            loc += pick(Words());
            loc += ", ";
            // Every hundredth line is at the place searched for.
            loc += i % 100 == 0 ? std::string("Tsumeb") : pick(Words()) + " " + pick(Words());
            loc += "\\Mineral";
            // Names repeat every 5000 lines, so each of the 5000 mineral names stands on 200 of
            // the 1,000,000 lines.
            loc += std::to_string(i % 5000);
            loc += '\n';
        }
        m_nLocalityBytes = loc.size();
        m_dir.WriteFile("global.loc", loc);

        std::string body = "#Formula:\n\\Zn^2AsO^4OH\nA zinc arsenate.\n#Localities:\n";
        for (int i = 0; i < kReportLocalities; ++i) {
            body += '/';
            body += pick(Words()) + " " + std::to_string(i) + ", " + pick(Words()) + ", " +
                    pick(Countries()) + '\n';
            // A remark line follows every third locality, starting with the first: 3334 remarks
            // for 10,000 localities. The reference below has to skip them.
            if (i % 3 == 0) {
                body += "Fine crystals up to " + std::to_string(i % 40) + " mm.\n";
            }
        }
        m_db.AddMineral("Adamite", body);
        // Comes after AddMineral, so that the index finds the entry, and with m_cwd already in
        // force, as no folder is passed.
        m_index.Reload(nullptr);
    }

    const MineralIndex& Index() const { return m_index; }
    size_t LocalityBytes() const { return m_nLocalityBytes; }
    std::string DataFile() const {
        return (m_dir.Path() / FixtureDatabase::kDefaultDataFile).string();
    }

private:
    // The order of these members matters. The folder must exist before the database and the
    // working directory use it, and destruction in reverse order ends m_cwd before the folder
    // goes.
    TempDir m_dir;
    FixtureDatabase m_db;
    ScopedCurrentDir m_cwd;
    MineralIndex m_index;
    size_t m_nLocalityBytes = 0;
};

// Built on the first call and kept until the process exits. The benchmarks call it before their
// timed loops, so generating the files is not measured.
BenchDatabase& Database() {
    static BenchDatabase s_database;
    return s_database;
}

// Runs `grep -ciF TEXT global.loc` (no shell) in the C locale, which treats the file as the
// bytes it is, as the search does, and returns the count it prints.
long GrepCount() {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the write end of the pipe, and it gives up the read end,
    // which only this process uses.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    char arg0[] = "grep";
    char arg1[] = "-ciF";
    // A copy, because argv needs pointers to writable characters and kSearchText is const.
    std::string text = kSearchText;
    char arg3[] = "global.loc";
    char* argv[] = {arg0, arg1, text.data(), arg3, nullptr};
    pid_t pid = 0;
    char locale[] = "LC_ALL=C";
    char* envp[] = {locale, nullptr};
    const int spawned = posix_spawnp(&pid, "grep", &actions, nullptr, argv, envp);
    posix_spawn_file_actions_destroy(&actions);
    // Must be closed before reading: while this process holds a write end, read never reports the
    // end of the data and the loop below would hang. After a failed spawn it also makes the loop
    // end at once.
    close(pipeFds[1]);
    std::string out;
    char buffer[64];
    ssize_t got = 0;
    while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
        out.append(buffer, static_cast<size_t>(got));
    }
    close(pipeFds[0]);
    int status = 0;
    // pid is waited for only if the spawn succeeded. Waiting also collects the finished child, so
    // repeated iterations leave no zombies behind.
    if (spawned != 0 || waitpid(pid, &status, 0) != pid) {
        throw std::runtime_error("grep could not be run");
    }
    // Stops at the newline after the number, and throws std::invalid_argument if grep printed
    // nothing.
    return std::stol(out);
}

// The search builds its whole result list and only the size is kept, so the measured time includes
// collecting the matches, which grep does not do when counting.
size_t SearchCount() {
    SilentMessages messages;
    return SearchLocalities(kSearchText, messages).size();
}

void BM_LocalitySearch(benchmark::State& state) {
    const BenchDatabase& db = Database();
    size_t matches = 0;
    for (auto _ : state) {
        matches = SearchCount();
        benchmark::DoNotOptimize(matches);
    }
    state.counters["matches"] = static_cast<double>(matches);
    // Iterations times the size of the index file, which makes the library report bytes per
    // second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * db.LocalityBytes()));
}
BENCHMARK(BM_LocalitySearch)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GrepCountReference(benchmark::State& state) {
    const BenchDatabase& db = Database();
    long count = 0;
    for (auto _ : state) {
        count = GrepCount();
        benchmark::DoNotOptimize(count);
    }
    state.counters["matches"] = static_cast<double>(count);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * db.LocalityBytes()));
}
// Wall time is needed here, because grep works in a child process whose CPU time is not counted as
// this thread's. The search uses it too, so that the two compare.
BENCHMARK(BM_GrepCountReference)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both in turn in every iteration, so that the ratio is taken under the same conditions.
void BM_LocalitySearchOverGrep(benchmark::State& state) {
    // Called only to have the files generated before timing starts.
    Database();
    using Clock = std::chrono::steady_clock;
    Clock::duration search{};
    Clock::duration grep{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const size_t ours = SearchCount();
        const auto t1 = Clock::now();
        const long theirs = GrepCount();
        const auto t2 = Clock::now();
        // Both should find the 10,000 planted lines. If the counts differ, the two did different
        // work and a ratio would mean nothing.
        if (static_cast<long>(ours) != theirs) {
            state.SkipWithError("the search and grep disagree on the count");
            break;
        }
        search += t1 - t0;
        grep += t2 - t1;
    }
    // A ratio of the summed times, not a mean of ratios per iteration: 2 means the search took
    // twice as long as grep overall.
    state.counters["ratio"] =
        std::chrono::duration<double>(search) / std::chrono::duration<double>(grep);
}
BENCHMARK(BM_LocalitySearchOverGrep)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MineralReport10000Localities(benchmark::State& state) {
    // Must be the name the constructor adds, since the loop dereferences the entry.
    const IndexEntry* entry = Database().Index().Find("Adamite");
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string report = BuildMineralReport(*entry);
        bytes = report.size();
        benchmark::DoNotOptimize(report.data());
    }
    state.counters["report_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_MineralReport10000Localities)->Unit(benchmark::kMillisecond)->UseRealTime();

// The least any report must do: read the entry's lines and sort the localities.
void BM_ReadAndSortReference(benchmark::State& state) {
    const std::string path = Database().DataFile();
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::vector<std::string> localities;
        std::string line;
        while (std::getline(in, line)) {
            // Keeps the locality lines only; the formula, headings and remarks are read and
            // dropped. The slash is cut off so that sorting goes by the place name.
            if (!line.empty() && line[0] == '/') {
                localities.push_back(line.substr(1));
            }
        }
        std::sort(localities.begin(), localities.end(), AnsiLessNoCase);
        benchmark::DoNotOptimize(localities.data());
    }
}
BENCHMARK(BM_ReadAndSortReference)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// Runs what the BENCHMARK lines registered. The database is made only when a chosen benchmark
// first asks for it, so merely listing the benchmarks does not generate it.
BENCHMARK_MAIN();
