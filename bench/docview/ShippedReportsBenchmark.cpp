// The reports users wait for in the window, on the shipped database: F2 Quartz (its longest
// mineral report) against F2 Abelsonite (a short one) shown the same way, and F3 "mine" (the
// heaviest common locality search), each from the command to the painted view, with the peak
// memory of the process after it; and F3 "mine" again with the text zoomed.
//
// The view measures the first screen before it shows a report and the rest in the background,
// so the memory a report holds for as long as it is shown is only reached once the last block
// is measured: laid_out_peak_MiB is the peak then, as the window reaches it a few seconds later.
#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextBlock>
#include <QTextDocument>

#include <sys/resource.h>

#include <iostream>
#include <memory>

#include "LateFixture.h"
#include "RatioReporter.h"
#include "ShippedQuartzView.h"
#include "platform/LargeBlocks.h"

namespace {

ShippedQuartzView& TheView() {
    return LateFixture<ShippedQuartzView>::Get();
}

// The report is on screen: what the event loop does next (taking the replaced document
// apart) is not part of the wait.
void DropOldDocuments(benchmark::State& state) {
    state.PauseTiming();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
}

double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

// What the background layout would have done by the time the user scrolls to the end: every
// block measured, and the last one laid out.
void LayOutToTheEnd(QTextDocument& document) {
    document.documentLayout()->blockBoundingRect(document.lastBlock());
}

void BM_ShowMineral(benchmark::State& state, const char* name) {
    ShippedQuartzView& shipped = TheView();
    const IndexEntry* entry = shipped.parts.index.Find(name);
    if (entry == nullptr) {
        state.SkipWithError("not in the shipped index");
        return;
    }
    for (auto _ : state) {
        shipped.doc->ShowMineralReport(*entry);
        shipped.view->viewport()->repaint();
        DropOldDocuments(state);
    }
    state.counters["peak_MiB"] = PeakMiB();
}

void BM_ShowLocalities(benchmark::State& state, const char* text) {
    ShippedQuartzView& shipped = TheView();
    // The peak after the first search, as a user sees it once after the start (Quartz shown);
    // later runs replace a document as large as their own.
    double firstPeakMiB = 0;
    double laidOutPeakMiB = 0;
    for (auto _ : state) {
        shipped.doc->ShowLocalitySearchReport(text);
        shipped.view->viewport()->repaint();
        DropOldDocuments(state);
        if (firstPeakMiB == 0) {
            firstPeakMiB = PeakMiB();
            state.PauseTiming();
            LayOutToTheEnd(*shipped.view->document());
            laidOutPeakMiB = PeakMiB();
            state.ResumeTiming();
        }
    }
    state.counters["matches"] = shipped.doc->GetLocalityMatches();
    state.counters["first_peak_MiB"] = firstPeakMiB;
    state.counters["laid_out_peak_MiB"] = laidOutPeakMiB;
}

// The same with the text zoomed, as a user who reads larger text sees it.
void BM_ShowLocalitiesZoomed(benchmark::State& state, const char* text) {
    ShippedQuartzView& shipped = TheView();
    shipped.view->SetZoom(1.25);
    for (auto _ : state) {
        shipped.doc->ShowLocalitySearchReport(text);
        shipped.view->viewport()->repaint();
        DropOldDocuments(state);
    }
    shipped.view->SetZoom(1.0);
}

} // namespace

int main(int argc, char** argv) {
    // As the window program does.
    KeepLargeBlocksMapped();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    const double startMiB = PeakMiB();
    benchmark::RegisterBenchmark("BM_ShowQuartz", BM_ShowMineral, "Quartz")
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Reference_ShowAbelsonite", BM_ShowMineral, "Abelsonite")
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ShowLocalitiesMine", BM_ShowLocalities, "mine")
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ShowLocalitiesMineZoomed", BM_ShowLocalitiesZoomed, "mine")
        ->Unit(benchmark::kMillisecond);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("Quartz / Abelsonite in the window", "BM_ShowQuartz",
                        "BM_Reference_ShowAbelsonite");
    reporter.PrintRatio("F3 \"mine\" zoomed / plain", "BM_ShowLocalitiesMineZoomed",
                        "BM_ShowLocalitiesMine");
    std::cout << "peak memory before the reports: " << startMiB << " MiB\n";
    LateFixture<ShippedQuartzView>::End();
    benchmark::Shutdown();
    return 0;
}
