// Showing a long mineral report in the window (wait dialog, reset, build, hand-over to the view,
// paint) against two references: a plain text edit of the same size showing the same text,
// laid out as far as the first screen (what the view does too), and building the report and
// laying it out whole in a detached document of the view's width.
#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextDocument>
#include <QTextEdit>

#include <memory>
#include <string>

#include "FixtureDatabase.h"
#include "LateFixture.h"
#include "RatioReporter.h"
#include "ReportDocParts.h"
#include "TempDir.h"
#include "docview/COrvane32Doc.h"
#include "docview/COrvane32View.h"
#include "reports/MineralReport.h"
#include "richtext/qt/RichTextOps.h"

namespace {

constexpr int kLocalities = 5000;
constexpr size_t kLongLine = 256 * 1024;

// A mineral with a long localities list, as the most widespread minerals have.
struct Setup {
    Setup() {
        std::string body = "#Formula:\n\\SiO^2\n#Hardness:\n/7\n"
                           "Quartz is one of the commonest minerals of the crust.\n#Localities:\n";
        for (int i = 0; i < kLocalities; ++i) {
            body += "/Mine " + std::to_string(i) + ", District " + std::to_string(i % 97) +
                    ", Country " + std::to_string(i % 13) + "\n";
            if (i % 5 == 0) {
                body += "Fine crystals on matrix, some twinned.\n";
            }
        }
        db.AddMineral("Quartz", body);
        // One data line of 256 KB with nowhere to break, and the same length in words.
        std::string spaced;
        while (spaced.size() < kLongLine) {
            spaced += "XXXXXXXXX ";
        }
        db.AddMineral("Unbroken", "#Formula:\n/" + std::string(kLongLine, 'X') + "\n");
        db.AddMineral("Words", "#Formula:\n/" + spaced + "\n");
        parts.index.Reload(nullptr);
        doc = std::make_unique<COrvane32Doc>(parts.Context());
        view = std::make_unique<COrvane32View>(*doc);
        view->resize(800, 600);
        view->show();
        entry = parts.index.Find("Quartz");
        unbroken = parts.index.Find("Unbroken");
        words = parts.index.Find("Words");
    }

    TempDir dir;
    FixtureDatabase db{dir};
    ScopedCurrentDir cwd{dir.Path()};
    ReportDocParts parts;
    std::unique_ptr<COrvane32Doc> doc;
    std::unique_ptr<COrvane32View> view;
    const IndexEntry* entry = nullptr;
    const IndexEntry* unbroken = nullptr;
    const IndexEntry* words = nullptr;
};

Setup& TheSetup() {
    return LateFixture<Setup>::Get();
}

void BM_ShowMineralReport(benchmark::State& state) {
    Setup& setup = TheSetup();
    for (auto _ : state) {
        setup.doc->ShowMineralReport(*setup.entry);
        setup.view->viewport()->repaint();
        // Counted here: taking the replaced document apart.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["chars"] = setup.view->document()->characterCount();
}
BENCHMARK(BM_ShowMineralReport)->Unit(benchmark::kMillisecond);

void BM_Reference_BuildAndLayOut(benchmark::State& state) {
    Setup& setup = TheSetup();
    const qreal width = setup.view->viewport()->width();
    for (auto _ : state) {
        const std::string rtf = BuildMineralReport(*setup.entry);
        QTextDocument doc;
        LoadRtfIntoDocument(doc, rtf);
        doc.setTextWidth(width);
        benchmark::DoNotOptimize(doc.documentLayout()->documentSize());
    }
}
BENCHMARK(BM_Reference_BuildAndLayOut)->Unit(benchmark::kMillisecond);

// Like with like: a plain text edit of the view's size showing the same text, laid out as far
// as the first screen is painted, as the view does.
void BM_Reference_PlainTextFirstScreen(benchmark::State& state) {
    Setup& setup = TheSetup();
    setup.doc->ShowMineralReport(*setup.entry);
    const QString text = setup.view->document()->toPlainText();
    QTextEdit plain;
    plain.resize(setup.view->size());
    plain.show();
    for (auto _ : state) {
        plain.setPlainText(text);
        plain.viewport()->repaint();
    }
}
BENCHMARK(BM_Reference_PlainTextFirstScreen)->Unit(benchmark::kMillisecond);

// A line with nowhere to break against a line of words of the same length: the view should
// show either in about the same time.
void BM_ShowUnbrokenLine(benchmark::State& state) {
    Setup& setup = TheSetup();
    for (auto _ : state) {
        setup.doc->ShowMineralReport(*setup.unbroken);
        setup.view->viewport()->repaint();
        // Counted here: taking the replaced document apart.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_ShowUnbrokenLine)->Unit(benchmark::kMillisecond);

void BM_Reference_ShowLineOfWords(benchmark::State& state) {
    Setup& setup = TheSetup();
    for (auto _ : state) {
        setup.doc->ShowMineralReport(*setup.words);
        setup.view->viewport()->repaint();
        // Counted here: taking the replaced document apart.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_Reference_ShowLineOfWords)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("show report / plain text edit, first screen", "BM_ShowMineralReport",
                        "BM_Reference_PlainTextFirstScreen");
    reporter.PrintRatio("show report / build and full layout", "BM_ShowMineralReport",
                        "BM_Reference_BuildAndLayOut");
    reporter.PrintRatio("unbroken line / line of words", "BM_ShowUnbrokenLine",
                        "BM_Reference_ShowLineOfWords");
    LateFixture<Setup>::End();
    benchmark::Shutdown();
    return 0;
}
