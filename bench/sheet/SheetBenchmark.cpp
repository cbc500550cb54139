// The Minerals page's fill and the Localities page's tree build for an empty name text, each
// measured against a plain pass over the same file in the same run. The database is the one
// in the folder named by ORVANE_BENCH_DATABASE (for example the built one), or else a
// generated one of the shipped size: 6,000 index entries and 190,000 locality lines.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTreeView>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "TempDir.h"
#include "database/IndexRecord.h"
#include "database/MineralIndex.h"
#include "docview/AnsiQString.h"
#include "platform/AppSettings.h"
#include "resourceids/ResourceIds.h"
#include "sheet/CPage1.h"
#include "sheet/CPage2.h"
#include "sheet/ControlIds.h"
#include "sheet/UserMessages.h"

namespace {

// Sizes of the generated database only; with ORVANE_BENCH_DATABASE set they have no effect. They
// give about 32 locality lines per index entry.
constexpr int kEntries = 6000;
constexpr int kLocalityLines = 190000;

// Drops every message, so a page that reports something cannot hold up an unattended run with a
// dialog.
class SilentMessages final : public UserMessages {
public:
    void Show(QWidget*, const QString&, const QString&, QMessageBox::Icon) override {}
};

class BenchDatabase final {
public:
    BenchDatabase() {
        // An empty variable counts as unset. Either branch changes the current directory before
        // Reload, and it stays changed for the later reads of "global.loc", which use a relative
        // path.
        if (const char* szDir = std::getenv("ORVANE_BENCH_DATABASE"); szDir && *szDir) {
            m_pCwd = std::make_unique<ScopedCurrentDir>(szDir);
        } else {
            Generate();
            m_pCwd = std::make_unique<ScopedCurrentDir>(m_dir.Path());
        }
        m_index.Reload(nullptr);
    }

    MineralIndex& Index() { return m_index; }

private:
    void Generate() {
        // The fixed seed and plain % arithmetic, instead of library distributions, give the same
        // database on every run and platform. Adding or reordering calls to random() changes all
        // the data after them.
        std::mt19937 random(7);
        std::string strIndex;
        for (int i = 0; i < kEntries; ++i) {
            IndexRecord record;
            // Spreads the entries evenly from A to Z: i = 230 gives 5980 / 6000 = 0, an A, i = 231
            // gives 6006 / 6000 = 1, a B, and i = 5999 gives 25, a Z. Starting at 100000 keeps the
            // numbers at six digits, so the names are generated in sorted order.
            record.m_strName = std::string(1, static_cast<char>('A' + i * 26 / kEntries)) +
                               "mineral" + std::to_string(100000 + i);
            // About four in five entries are accepted and, drawn independently, one in three is a
            // synonym.
            record.m_bAccepted = random() % 5 != 0 ? 1 : 0;
            record.m_bSynonym = random() % 3 == 0 ? 1 : 0;
            record.m_strRef = "minerals.dat";
            record.AppendTo(strIndex);
        }
        m_dir.WriteFile(MineralIndex::kFileName, strIndex);

        const std::vector<std::string> lstCountries = {"Namibia", "Mexico", "Germany", "England",
                                                       "USA",     "Brazil", "Chile",   "Italy"};
        // Like the shipped file: sorted by place, each place on the lines of its minerals.
        std::vector<std::string> lstLines;
        for (int i = 0; i < kLocalityLines; ++i) {
            // Gives lines such as "*Chile, Region 12, District 3, Mine 7\Mineral42".
            std::string strLine = "*";
            strLine += lstCountries[random() % lstCountries.size()];
            strLine += ", Region " + std::to_string(random() % 60);
            strLine += ", District " + std::to_string(random() % 40);
            strLine += ", Mine " + std::to_string(random() % 25);
            strLine += "\\Mineral" + std::to_string(random() % kEntries) + "\n";
            lstLines.push_back(std::move(strLine));
        }
        // The place stands before the backslash, so sorting whole lines also brings equal places
        // together.
        std::sort(lstLines.begin(), lstLines.end());
        std::string strLoc;
        for (const std::string& strLine : lstLines) {
            strLoc += strLine;
        }
        m_dir.WriteFile("global.loc", strLoc);
    }

    // Declared before m_pCwd so that it is destroyed after it: the current directory is given up
    // before the temporary folder goes.
    TempDir m_dir;
    std::unique_ptr<ScopedCurrentDir> m_pCwd;
    MineralIndex m_index;
};

// Made on first use and shared by both benchmarks, so loading or generating happens once and
// outside the timed sections.
BenchDatabase& Database() {
    static BenchDatabase s_database;
    return s_database;
}

// BENCHMARK_MAIN supplies main, so the application is made on first use, and each benchmark calls
// this before creating widgets. QApplication keeps references to argc and argv, which is why they
// are static too.
QApplication& Application() {
    static int s_nArgc = 1;
    static char s_szName[] = "bench_sheet";
    static char* s_apArgv[] = {s_szName, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static QApplication s_app(s_nArgc, s_apArgv);
    return s_app;
}

// The plain reference for the fill: every index name turned into a QString.
int WalkAllNames(const MineralIndex& index) {
    QStringList lst;
    for (const IndexEntry* p = index.GetFirst(); p != nullptr; p = p->GetNext()) {
        lst.append(AnsiToQString(p->GetName()));
    }
    return static_cast<int>(lst.size());
}

// The plain reference for the tree: every line of the locality index read.
long ReadAllLines() {
    std::ifstream in("global.loc", std::ios::binary);
    std::string line;
    long n = 0;
    while (std::getline(in, line)) {
        ++n;
    }
    return n;
}

// The page is created once, outside the loop, so only refilling it is timed.
void BM_MineralsFillOverNameWalk(benchmark::State& state) {
    Application();
    BenchDatabase& db = Database();
    AppSettings settings;
    SilentMessages messages;
    int nActive = 0;
    CPage1 page(nActive, db.Index(), settings, nullptr, messages);
    QWidget host;
    page.Create(&host, nullptr);
    using Clock = std::chrono::steady_clock;
    Clock::duration fill{};
    Clock::duration walk{};
    // Fill and walk alternate within one iteration, so both meet the same machine load. The
    // library's own time covers their sum, which is why the fill gets separate counters.
    for (auto _ : state) {
        const auto t0 = Clock::now();
        page.FillMineralList();
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(WalkAllNames(db.Index()));
        const auto t2 = Clock::now();
        fill += t1 - t0;
        walk += t2 - t1;
    }
    state.counters["entries"] = db.Index().GetCount();
    state.counters["ranges"] = static_cast<double>(page.Ranges().size());
    state.counters["fill_ms"] =
        std::chrono::duration<double, std::milli>(fill).count() / state.iterations();
    // A ratio of totals, in which the iteration count cancels out: 60 ms of fills over 12 ms of
    // walks gives 5.
    state.counters["ratio"] =
        std::chrono::duration<double>(fill) / std::chrono::duration<double>(walk);
    // Called while host still exists; host is declared after page and so is destroyed before it.
    page.Destroy();
}
// Real time makes the library choose its iteration count by wall clock, in line with the
// steady_clock figures above.
BENCHMARK(BM_MineralsFillOverNameWalk)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LocalityTreeOverLineRead(benchmark::State& state) {
    Application();
    // Called for its effect alone: it makes the folder with "global.loc" current, which
    // ReadAllLines depends on.
    Database();
    SilentMessages messages;
    int nActive = 0;
    CPage2 page(nActive, messages);
    QWidget host;
    page.Create(&host, nullptr);
    // Looked up after Create, which puts the controls into host.
    auto* pTree = FindControl<QTreeView>(&host, IDC_LOCALITY_TREE);
    using Clock = std::chrono::steady_clock;
    Clock::duration build{};
    Clock::duration read{};
    long nLines = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        page.OnBuildList();
        const auto t1 = Clock::now();
        nLines = ReadAllLines();
        const auto t2 = Clock::now();
        build += t1 - t0;
        read += t2 - t1;
    }
    state.counters["lines"] = static_cast<double>(nLines);
    // Counts the rows directly under the root, as the last build left them.
    state.counters["top_nodes"] = pTree->model()->rowCount();
    state.counters["build_ms"] =
        std::chrono::duration<double, std::milli>(build).count() / state.iterations();
    state.counters["ratio"] =
        std::chrono::duration<double>(build) / std::chrono::duration<double>(read);
    page.Destroy();
}
BENCHMARK(BM_LocalityTreeOverLineRead)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
