// Copying the whole Quartz report of the shipped database (rich text, plain text, HTML, the
// program's own object and the picture) against Qt's own HTML of the same range alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocumentFragment>

#include <iostream>
#include <memory>

#include "RatioReporter.h"
#include "ShippedQuartzView.h"
#include "docview/COrvane32View.h"
#include "docview/ViewClipboard.h"

namespace {

// The base constructor runs first and shows the report, so selectAll finds the text already there.
// Both benchmarks take their range from the view's cursor, which keeps this selection.
struct Setup : ShippedQuartzView {
    Setup() { view->selectAll(); }
};

// Made and ended in main, while the application object lives.
Setup* s_pSetup = nullptr;

// Valid only between the assignment of s_pSetup in main and its reset at the end, since the
// pointer is not tested.
Setup& TheSetup() {
    return *s_pSetup;
}

void BM_CopyWholeReport(benchmark::State& state) {
    Setup& setup = TheSetup();
    for (auto _ : state) {
        // The data is not handed to the clipboard, so it is owned here and freed in each
        // iteration.
        std::unique_ptr<QMimeData> data(
            CreateRangeClipboardData(*setup.view, setup.view->textCursor()));
        // Asking for the PNG inside the loop counts whatever work that request causes.
        benchmark::DoNotOptimize(data->data("image/png").size());
    }
}

void BM_Reference_FragmentToHtml(benchmark::State& state) {
    Setup& setup = TheSetup();
    for (auto _ : state) {
        benchmark::DoNotOptimize(QTextDocumentFragment(setup.view->textCursor()).toHtml().size());
    }
}

} // namespace

int main(int argc, char** argv) {
    // Has to come before QApplication, which picks its platform plugin while it is constructed. A
    // value already set by the caller wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // Declared after app, so the view is destroyed before the application object, as Qt requires
    // of widgets.
    auto setupOwner = std::make_unique<Setup>();
    s_pSetup = setupOwner.get();
    Setup& setup = TheSetup();
    // One copy outside the timing, to print how large the formats are.
    std::unique_ptr<QMimeData> data(
        CreateRangeClipboardData(*setup.view, setup.view->textCursor()));
    std::cout << "copied: " << data->data("text/rtf").size() << " bytes of RTF, "
              << data->html().size() << " characters of HTML, " << data->data("image/png").size()
              << " bytes of PNG\n";
    benchmark::RegisterBenchmark("BM_CopyWholeReport", BM_CopyWholeReport)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Reference_FragmentToHtml", BM_Reference_FragmentToHtml)
        ->Unit(benchmark::kMillisecond);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("whole-report copy / Qt's HTML of the range alone", "BM_CopyWholeReport",
                        "BM_Reference_FragmentToHtml");
    benchmark::Shutdown();
    s_pSetup = nullptr;
    return 0;
}
