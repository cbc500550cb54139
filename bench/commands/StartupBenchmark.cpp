// Start-up as the user feels it: exec to the first painted main window of orvane32 on the
// shipped database, against a bare Qt window (menu bar and text edit) started the same way in
// the same run, pair by pair. Both end at their first paint (FirstPaintProbe). Offscreen
// always; under X as well when DISPLAY is set (for example run through xvfb-run).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "ProcessPairs.h"
#include "TempDir.h"

namespace {

void BM_StartUp(benchmark::State& state, const std::string& platform) {
    TempDir config;
    TempDir runtime;
    const std::vector<std::string> env = {
        "LD_PRELOAD=" ORVANE_FIRST_PAINT_PROBE,
        "QT_QPA_PLATFORM=" + platform,
        "XDG_CONFIG_HOME=" + config.Path().string(),
        "XDG_RUNTIME_DIR=" + runtime.Path().string(),
    };
    const ProcessCommand ours{{ORVANE_BIN_DIR "/orvane32"}, env, ORVANE_SHIPPED_DATABASE_DIR};
    const ProcessCommand bare{{ORVANE_BARE_WINDOW}, env, ORVANE_SHIPPED_DATABASE_DIR};
    RunPairBenchmark(state, ours, bare, "start-up (" + platform + ") / bare window", "bare");
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    std::vector<std::string> platforms = {"offscreen"};
    if (std::getenv("DISPLAY") != nullptr) {
        platforms.emplace_back("xcb");
    }
    for (const std::string& platform : platforms) {
        benchmark::RegisterBenchmark(("BM_StartUp/" + platform).c_str(), BM_StartUp, platform)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
