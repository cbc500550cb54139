// Printing the Quartz report of the shipped database to PDF with the program's page loop,
// against Qt's own QTextDocument::print of the same document in the same run; and the print
// preview of that report up to the moment its pages can be shown.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTextDocument>

#include <iostream>
#include <memory>

#include "RatioReporter.h"
#include "ShippedQuartzView.h"
#include "TempDir.h"
#include "docview/ReportPrinter.h"

namespace {

struct Setup : ShippedQuartzView {
    // A Letter PDF printer at the resolution the program prints with.
    std::unique_ptr<QPrinter> MakePrinter() const {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setPageSize(QPageSize(QPageSize::Letter));
        printer->setOutputFileName(QString::fromStdString((out.Path() / "out.pdf").string()));
        return printer;
    }

    TempDir out;
};

// Made and ended in main, while the application object lives.
Setup* s_pSetup = nullptr;

void BM_PrintQuartzToPdf(benchmark::State& state) {
    Setup& setup = *s_pSetup;
    for (auto _ : state) {
        const auto printer = setup.MakePrinter();
        benchmark::DoNotOptimize(setup.view->PrintPages(*printer, false));
    }
}

void BM_Reference_QTextDocumentPrint(benchmark::State& state) {
    Setup& setup = *s_pSetup;
    for (auto _ : state) {
        const auto printer = setup.MakePrinter();
        setup.view->document()->print(printer.get());
        benchmark::ClobberMemory();
    }
}

// What the preview dialog does before it shows page 1: every page painted through the
// preview engine, guides included.
void BM_PreviewQuartz(benchmark::State& state) {
    Setup& setup = *s_pSetup;
    for (auto _ : state) {
        const auto printer = setup.MakePrinter();
        QPrintPreviewWidget preview(printer.get());
        QObject::connect(&preview, &QPrintPreviewWidget::paintRequested,
                         [&setup](QPrinter* pPrinter) {
                             setup.view->PrintPages(*pPrinter, ReportPrinter::IsPreview(*pPrinter));
                         });
        preview.updatePreview();
        benchmark::DoNotOptimize(preview.pageCount());
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    auto setupOwner = std::make_unique<Setup>();
    s_pSetup = setupOwner.get();
    {
        const auto printer = setupOwner->MakePrinter();
        std::cout << "Quartz: " << setupOwner->view->document()->blockCount() << " paragraphs, "
                  << setupOwner->view->PrintPages(*printer, false) << " pages\n";
    }
    benchmark::RegisterBenchmark("BM_PrintQuartzToPdf", BM_PrintQuartzToPdf)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Reference_QTextDocumentPrint", BM_Reference_QTextDocumentPrint)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PreviewQuartz", BM_PreviewQuartz)
        ->Unit(benchmark::kMillisecond);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("printing Quartz to PDF / QTextDocument::print", "BM_PrintQuartzToPdf",
                        "BM_Reference_QTextDocumentPrint");
    reporter.PrintRatio("preview of Quartz / QTextDocument::print", "BM_PreviewQuartz",
                        "BM_Reference_QTextDocumentPrint");
    benchmark::Shutdown();
    s_pSetup = nullptr;
    return 0;
}
