// The converters through the program's protocol against the same work done without it: the
// Write import against libwps' own wps2text on the same files, the Word import against the
// same office-suite conversion run directly, and the compound-file probe on 100 files.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "CompoundFileWriter.h"
#include "DocCorpus.h"
#include "RatioReporter.h"
#include "TempDir.h"
#include "formats/CConversionFile.h"
#include "formats/CompoundFile.h"
#include "formats/ConverterFolder.h"

namespace {

namespace fs = std::filesystem;

// Built on first use and shared by the imports and the probe, so the folder object is set up once.
const ConverterFolder& Converters() {
    static const ConverterFolder folder(ORVANE_CONVERTER_DIR);
    return folder;
}

// Splits the corpus in two: with `write` true it returns the files marked "write" or "worddos",
// with false all the others, in manifest order.
std::vector<fs::path> CorpusFiles(bool write) {
    std::vector<fs::path> files;
    const fs::path corpus = DocCorpusDir();
    for (const DocCorpusFile& file : ReadDocCorpusManifest(corpus)) {
        const bool isWrite = file.m_strFormat == "write" || file.m_strFormat == "worddos";
        if (isWrite == write) {
            files.push_back(corpus / file.m_strPath);
        }
    }
    return files;
}

// A few Word files of each version, so a run stays within a minute.
const std::vector<fs::path>& WordFiles() {
    static const std::vector<fs::path> files = [] {
        std::vector<fs::path> all = CorpusFiles(false);
        std::vector<fs::path> some;
        // Takes every twelfth file and stops at four: 40 files give indexes 0, 12, 24 and 36,
        // while 30 files give just 0, 12 and 24.
        for (size_t i = 0; i < all.size() && some.size() < 4; i += 12) {
            some.push_back(all[i]);
        }
        return some;
    }();
    return files;
}

// Makes a new CConversionFile for each call, so its set-up is part of what the benchmarks time.
// The result is the size of the converted text, or 0 when the file can't be opened.
size_t Import(const char* converter, const fs::path& path) {
    CConversionFile file(Converters().LibraryPath(converter), nullptr);
    if (!file.Open(path.string(), CProgressFile::modeRead, nullptr)) {
        return 0;
    }
    return file.ReadAll().size();
}

void BM_WriteImportThroughProtocol(benchmark::State& state) {
    // The list is made before the loop, which keeps reading the manifest out of the measured time.
    const std::vector<fs::path> files = CorpusFiles(true);
    for (auto _ : state) {
        for (const fs::path& file : files) {
            benchmark::DoNotOptimize(Import("WRITE32.WPC", file));
        }
    }
}

// Whole commands, the same start-up cost on both sides.
void BM_WriteTextCommand(benchmark::State& state) {
    const std::vector<fs::path> files = CorpusFiles(true);
    for (auto _ : state) {
        for (const fs::path& file : files) {
            benchmark::DoNotOptimize(RunAndCapture({ORVANE_CLI_PATH, "text", file.string()}));
        }
    }
}

// The reference for both Write ratios printed by main. It starts a process for each file, as
// BM_WriteTextCommand does, whereas BM_WriteImportThroughProtocol is called from within this
// process.
void BM_Wps2Text(benchmark::State& state) {
    const std::vector<fs::path> files = CorpusFiles(true);
    for (auto _ : state) {
        for (const fs::path& file : files) {
            benchmark::DoNotOptimize(RunAndCapture({"wps2text", file.string()}));
        }
    }
}

void BM_WordImportThroughProtocol(benchmark::State& state) {
    for (auto _ : state) {
        for (const fs::path& file : WordFiles()) {
            benchmark::DoNotOptimize(Import("MSWD6_32.WPC", file));
        }
    }
}

// The conversion the Word converter makes, run by hand with a ready profile.
void BM_WordConversionDirect(benchmark::State& state) {
    TempDir work;
    const fs::path profile = work.Path() / "profile";
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // Depends on two steps in main: XDG_CACHE_HOME is set there before anything else, and one Word
    // import is made before the benchmarks run. The copy is taken outside the loop, so it isn't
    // timed.
    const fs::path ready = fs::path(cache != nullptr ? cache : "") / "orvane32" / "office-profile";
    std::error_code ec;
    fs::copy(ready, profile, fs::copy_options::recursive, ec);
    for (auto _ : state) {
        for (const fs::path& file : WordFiles()) {
            // Each source gets the same name in turn, so the result is looked for under one name,
            // document.rtf. Without overwrite_existing the second file would throw, because
            // document.doc is already there.
            fs::copy_file(file, work.Path() / "document.doc", fs::copy_options::overwrite_existing);
            RunAndCapture({"/usr/lib/libreoffice/program/soffice", "--headless", "--invisible",
                           "--norestore", "--nologo", "--nodefault", "--nolockcheck",
                           "-env:UserInstallation=file://" + profile.string(), "--convert-to",
                           "rtf", "--outdir", (work.Path() / "out").string(),
                           (work.Path() / "document.doc").string()});
            // The overload with `ec` doesn't throw when the output can't be found.
            benchmark::DoNotOptimize(fs::file_size(work.Path() / "out" / "document.rtf", ec));
        }
    }
}

// 100 compound files: Word documents with and without summary information, and others.
const std::vector<fs::path>& ProbeFiles() {
    // Static and declared before `files`, so the folder exists when the list is built and remains
    // until the program ends, for both probe benchmarks.
    static TempDir dir;
    static const std::vector<fs::path> files = [] {
        std::vector<fs::path> written;
        for (int i = 0; i < 100; ++i) {
            std::vector<std::pair<std::string, std::string>> streams;
            // Of the 100 files, the 25 with i % 4 == 3 hold a workbook. The other 75 are Word
            // documents: the 50 with even i get summary information, the 25 with i % 4 == 1 do
            // not. File 0 thus has both streams, file 1 only WordDocument, and file 3 only
            // Workbook.
            if (i % 4 == 3) {
                streams = {{"Workbook", std::string(5000 + i, 'x')}};
            } else {
                streams = {{"WordDocument", WordDocumentStream(0xA5EC, 193, 4608 + 512 * (i % 8))}};
                if (i % 2 == 0) {
                    streams.emplace_back("\005SummaryInformation", std::string(300 + i, 's'));
                }
            }
            written.push_back(
                dir.WriteFile("f" + std::to_string(i) + ".doc", BuildCompoundFile(streams)));
        }
        return written;
    }();
    return files;
}

// As detection asks: the converter is loaded, started, asked and released for every file.
void BM_ProbeThroughConverter(benchmark::State& state) {
    for (auto _ : state) {
        for (const fs::path& file : ProbeFiles()) {
            // The second question is asked only when the converter accepts the file, so a refused
            // file costs a single query.
            benchmark::DoNotOptimize(Converters().Accepts("MSWD6_32.WPC", file.string()) &&
                                     Converters().HasSummaryInformation(file.string()));
        }
    }
    // kIsRate divides the number of files by the time and kInvert turns that over, which leaves
    // the time per file. Ten iterations in 0.5 s are 1000 files, or 2000 a second, and so 0.0005 s
    // (500 microseconds) each.
    state.counters["per_file_us"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * ProbeFiles().size(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Looks for the same streams in the same files through CompoundFile directly, so the difference
// from BM_ProbeThroughConverter shows what going through the converter adds. The test of
// `compound` comes first because it is dereferenced afterwards.
void BM_CompoundReaderAlone(benchmark::State& state) {
    for (auto _ : state) {
        for (const fs::path& file : ProbeFiles()) {
            const auto compound = CompoundFile::Open(file.string());
            benchmark::DoNotOptimize(compound && compound->ReadStream("WordDocument", 4) &&
                                     compound->HasStream("\005SummaryInformation"));
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    // The office profile template goes where the tests keep theirs, not the user's cache.
    ::setenv("XDG_CACHE_HOME", ORVANE_TEST_CACHE_DIR, 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // An empty string means that nothing is missing. Otherwise it is printed as the reason, and
    // only the benchmarks that need no corpus are registered.
    const std::string missing = DocCorpusMissing(DocCorpusDir());
    if (missing.empty()) {
        std::cout << CorpusFiles(true).size() << " Write files, " << WordFiles().size()
                  << " Word files\n";
        // One Word conversion first, so the profile template exists for both sides.
        Import("MSWD6_32.WPC", WordFiles().front());
        benchmark::RegisterBenchmark("BM_WriteImportThroughProtocol", BM_WriteImportThroughProtocol)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_WriteTextCommand", BM_WriteTextCommand)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_Wps2Text", BM_Wps2Text)->Unit(benchmark::kMillisecond);
        // The fixed count of two keeps the library from choosing its own number of these slow
        // conversions. It also adds "/iterations:2" to the benchmark's name, which the PrintRatio
        // call below has to repeat.
        benchmark::RegisterBenchmark("BM_WordImportThroughProtocol", BM_WordImportThroughProtocol)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
        benchmark::RegisterBenchmark("BM_WordConversionDirect", BM_WordConversionDirect)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
    } else {
        std::cout << missing << ": the Write and Word imports are not timed\n";
    }
    // Registered in either case, because ProbeFiles generates its own input.
    benchmark::RegisterBenchmark("BM_ProbeThroughConverter", BM_ProbeThroughConverter)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_CompoundReaderAlone", BM_CompoundReaderAlone)
        ->Unit(benchmark::kMillisecond);

    // The same reporter is passed to the run and asked for the ratios afterwards, so PrintRatio
    // has to follow RunSpecifiedBenchmarks. Its last two arguments must match the registered
    // names, the measured side first and the reference second.
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("orvane text on the Write files / wps2text", "BM_WriteTextCommand",
                        "BM_Wps2Text");
    reporter.PrintRatio("Write import in process / wps2text", "BM_WriteImportThroughProtocol",
                        "BM_Wps2Text");
    reporter.PrintRatio("Word import through the protocol / the same conversion run directly",
                        "BM_WordImportThroughProtocol/iterations:2",
                        "BM_WordConversionDirect/iterations:2");
    benchmark::Shutdown();
    return 0;
}
