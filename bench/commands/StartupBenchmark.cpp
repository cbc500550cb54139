// Start-up as the user feels it: exec to the first painted main window of orvane32 on the
// shipped database, against a bare Qt window (menu bar and text edit) started the same way in
// the same run, pair by pair. Both report their first paint and end there (FirstPaintProbe);
// the time is taken to the paint, not to the end of the process, which waits for threads
// still at work. Offscreen always; under X as well when DISPLAY is set (for example run
// through xvfb-run).
//
// --compare-with=PROGRAM also times this build's orvane32 against another orvane32 (another
// build, for example the one before a change), pair by pair in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "ProcessPairs.h"
#include "TempDir.h"

namespace {

constexpr const char* kCompareWithFlag = "--compare-with=";

// Takes --compare-with=PROGRAM out of the arguments, which Google Benchmark would refuse.
std::string TakeCompareWith(int& argc, char** argv) {
    std::string program;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kCompareWithFlag, std::strlen(kCompareWithFlag)) == 0) {
            program = argv[i] + std::strlen(kCompareWithFlag);
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return program;
}

// Where the probe writes the time of the first paint.
std::string PaintTimeFile(const TempDir& runtime) {
    return (runtime.Path() / "first-paint").string();
}

// Settings, the shell registration's class store and the instance sockets go to folders of
// the run, not the user's.
std::vector<std::string> StartUpEnvironment(const std::string& platform, const TempDir& config,
                                            const TempDir& runtime) {
    return {
        "LD_PRELOAD=" ORVANE_FIRST_PAINT_PROBE,
        "ORVANE_FIRST_PAINT_FILE=" + PaintTimeFile(runtime),
        "QT_QPA_PLATFORM=" + platform,
        "XDG_CONFIG_HOME=" + config.Path().string(),
        "XDG_DATA_HOME=" + (config.Path() / "data").string(),
        "XDG_RUNTIME_DIR=" + runtime.Path().string(),
    };
}

void BM_StartUp(benchmark::State& state, const std::string& platform) {
    TempDir config;
    TempDir runtime;
    const std::vector<std::string> env = StartUpEnvironment(platform, config, runtime);
    const ProcessCommand ours{
        {ORVANE_BIN_DIR "/orvane32"}, env, ORVANE_SHIPPED_DATABASE_DIR, PaintTimeFile(runtime)};
    const ProcessCommand bare{
        {ORVANE_BARE_WINDOW}, env, ORVANE_SHIPPED_DATABASE_DIR, PaintTimeFile(runtime)};
    RunPairBenchmark(state, ours, bare, "start-up (" + platform + ") / bare window", "bare");
}

void BM_StartUpAgainst(benchmark::State& state, const std::string& platform,
                       const std::string& other) {
    TempDir config;
    TempDir runtime;
    const std::vector<std::string> env = StartUpEnvironment(platform, config, runtime);
    const ProcessCommand ours{
        {ORVANE_BIN_DIR "/orvane32"}, env, ORVANE_SHIPPED_DATABASE_DIR, PaintTimeFile(runtime)};
    const ProcessCommand theirs{{other}, env, ORVANE_SHIPPED_DATABASE_DIR, PaintTimeFile(runtime)};
    RunPairBenchmark(state, ours, theirs, "start-up (" + platform + ") / " + other, "other");
}

} // namespace

int main(int argc, char** argv) {
    const std::string other = TakeCompareWith(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    std::vector<std::string> platforms = {"offscreen"};
    if (std::getenv("DISPLAY") != nullptr) {
        platforms.emplace_back("xcb");
    }
    for (const std::string& platform : platforms) {
        RegisterPairBenchmark("BM_StartUp/" + platform,
                              [platform](benchmark::State& state) { BM_StartUp(state, platform); });
        if (!other.empty()) {
            RegisterPairBenchmark("BM_StartUpAgainst/" + platform,
                                  [platform, other](benchmark::State& state) {
                                      BM_StartUpAgainst(state, platform, other);
                                  });
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
