/*
 * Spawns programs as child processes, times them with the steady clock and reduces repeated runs
 * to medians. RunPairBenchmark drives RunPairs, which calls RunProcess for ours and the reference
 * in turn and hands the collected times and ratios to Median. The runs share the one output file
 * behind OutputPath, so they must follow one another. Failure travels upwards as m_bOk, from a run
 * to the figures and then to the benchmark's error.
 */
#include "ProcessPairs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>

extern char** environ;

namespace {

// The pointers refer into the strings' own buffers, so `texts` must outlive the result and stay
// unchanged while it is in use. The closing null marks the end of the array for posix_spawnp.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (std::string& text : texts) {
        out.push_back(text.data());
    }
    out.push_back(nullptr);
    return out;
}

// Output goes to a file, not to /dev/null: some programs (grep) stop at their first hit when
// they see that nobody reads what they print. Removed when the benchmark ends.
class OutputFile final {
public:
    OutputFile() {
        // mkstemp replaces the six X's in m_strPath in place, so the member then holds the real
        // name. The descriptor is not kept, because the children open the file by its path.
        const int fd = mkstemp(m_strPath.data());
        if (fd >= 0) {
            close(fd);
        }
    }
    ~OutputFile() { unlink(m_strPath.c_str()); }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    const char* Path() const { return m_strPath.c_str(); }

private:
    std::string m_strPath = "/tmp/orvane-bench-output-XXXXXX";
};

const char* OutputPath() {
    static const OutputFile s_file;
    return s_file.Path();
}

// The seconds from `start` to the steady-clock time the program wrote to `path`.
bool ReadDoneTime(const std::string& path, std::chrono::steady_clock::time_point start,
                  double& dSeconds) {
    long long nNanoseconds = 0;
    FILE* pFile = std::fopen(path.c_str(), "r");
    if (pFile == nullptr) {
        return false;
    }
    const bool bRead = std::fscanf(pFile, "%lld", &nNanoseconds) == 1;
    std::fclose(pFile);
    // The number read counts from the steady clock's epoch, so it compares directly with `start`:
    // a start at 5,000,000,000 and a file holding 5,250,000,000 give 0.25 s.
    const std::chrono::steady_clock::time_point done{std::chrono::nanoseconds(nNanoseconds)};
    if (!bRead || done < start) {
        return false;
    }
    dSeconds = std::chrono::duration<double>(done - start).count();
    return true;
}

} // namespace

ProcessRun RunProcess(const ProcessCommand& command) {
    std::vector<std::string> args = command.m_lstArgs;
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        env.emplace_back(*e);
    }
    env.insert(env.end(), command.m_lstEnv.begin(), command.m_lstEnv.end());
    std::vector<char*> argv = Pointers(args);
    std::vector<char*> envp = Pointers(env);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // O_CREAT is not needed, since OutputPath has the file made before the spawn. O_TRUNC stops a
    // long output of one run from lingering behind a shorter one.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, OutputPath(), O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (!command.m_strFolder.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, command.m_strFolder.c_str());
    }
    ProcessRun run;
    // A time left by the previous run must go first; otherwise a program that wrote none could be
    // credited with the old one.
    if (!command.m_strDoneTimeFile.empty()) {
        unlink(command.m_strDoneTimeFile.c_str());
    }
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return run;
    }
    int status = 0;
    rusage usage{};
    // wait4 rather than waitpid, because it also returns the resource usage of this one child,
    // where the peak memory comes from.
    if (wait4(pid, &status, 0, &usage) != pid) {
        return run;
    }
    run.m_dSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.m_nPeakKiB = usage.ru_maxrss;
    run.m_bOk = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (run.m_bOk && !command.m_strDoneTimeFile.empty()) {
        run.m_bOk = ReadDoneTime(command.m_strDoneTimeFile, start, run.m_dSeconds);
    }
    return run;
}

// Taken by value, so the sort leaves the caller's order alone. {3, 1, 2} gives 2, {4, 1, 3, 2}
// gives (2 + 3) / 2 = 2.5.
double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

PairFigures RunPairs(const ProcessCommand& ours, const ProcessCommand& reference, int pairs) {
    PairFigures figures;
    // The warm-up's figures are dropped, but its failure counts: the loop below is then skipped
    // and the medians stay 0.
    figures.m_bOk = RunProcess(ours).m_bOk && RunProcess(reference).m_bOk;
    std::vector<double> oursTimes;
    std::vector<double> referenceTimes;
    std::vector<double> ratios;
    for (int i = 0; i < pairs && figures.m_bOk; ++i) {
        const ProcessRun a = RunProcess(ours);
        const ProcessRun b = RunProcess(reference);
        figures.m_bOk = a.m_bOk && b.m_bOk && b.m_dSeconds > 0;
        oursTimes.push_back(a.m_dSeconds);
        referenceTimes.push_back(b.m_dSeconds);
        // Dividing within the pair differs from dividing the medians: ours 10, 20, 30 against 10,
        // 10, 20 gives ratios 1, 2, 1.5 and a median of 1.5, while the medians give 20 / 10 = 2.
        ratios.push_back(b.m_dSeconds > 0 ? a.m_dSeconds / b.m_dSeconds : 0);
        figures.m_nOursPeakKiB = std::max(figures.m_nOursPeakKiB, a.m_nPeakKiB);
        figures.m_nReferencePeakKiB = std::max(figures.m_nReferencePeakKiB, b.m_nPeakKiB);
    }
    figures.m_nPairs = static_cast<int>(ratios.size());
    figures.m_dOursMedian = Median(oursTimes);
    figures.m_dReferenceMedian = Median(referenceTimes);
    figures.m_dRatioMedian = Median(ratios);
    return figures;
}

void RunPairBenchmark(benchmark::State& state, const ProcessCommand& ours,
                      const ProcessCommand& reference, const std::string& what,
                      const std::string& referenceName) {
    constexpr int kPairs = 9;
    PairFigures figures;
    for (auto _ : state) {
        figures = RunPairs(ours, reference, kPairs);
        // Reports one typical run of ours as the benchmark's time, instead of the sum of all the
        // pairs. It takes effect through UseManualTime in RegisterPairBenchmark.
        state.SetIterationTime(figures.m_dOursMedian);
    }
    if (!figures.m_bOk) {
        state.SkipWithError("a run failed");
        return;
    }
    state.counters["ours_ms"] = figures.m_dOursMedian * 1000;
    state.counters[referenceName + "_ms"] = figures.m_dReferenceMedian * 1000;
    state.counters["ratio"] = figures.m_dRatioMedian;
    state.counters["ours_MiB"] = static_cast<double>(figures.m_nOursPeakKiB) / 1024;
    state.counters[referenceName + "_MiB"] =
        static_cast<double>(figures.m_nReferencePeakKiB) / 1024;
    std::cout << what << ", median of " << figures.m_nPairs << " pairs: " << figures.m_dRatioMedian
              << "x\n";
}

void RegisterPairBenchmark(const std::string& name, std::function<void(benchmark::State&)> body) {
    benchmark::RegisterBenchmark(name.c_str(),
                                 [body = std::move(body)](benchmark::State& state) { body(state); })
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}
