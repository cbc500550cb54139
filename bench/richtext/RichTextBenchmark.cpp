// A mineral report with 10,000 localities loaded into a QTextDocument through the rich-text
// layer, against QTextDocument::setHtml of the same text and formats; and the RTF reader alone.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <QTextDocument>

#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "FixtureDatabase.h"
#include "RatioReporter.h"
#include "TempDir.h"
#include "database/MineralIndex.h"
#include "reports/MineralReport.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfSink.h"
#include "richtext/qt/RichTextOps.h"

namespace {

// Both the number of generated localities and the lowest block count the two document benchmarks
// accept.
constexpr int kLocalities = 10000;

struct Locality {
    std::string m_strName;
    bool m_bComment;
};

struct Report {
    std::string m_strRtf;
    QString m_strHtml;
};

// Each name starts with its own number, so no two are equal and the map in BuildHtml drops none.
// For i = 10 the name is "Mine 10, District 10, Country 10" with a comment, as 10 % 5 is 0; 2,000
// of the 10,000 get one.
std::vector<Locality> MakeLocalities() {
    std::vector<Locality> localities;
    for (int i = 0; i < kLocalities; ++i) {
        localities.push_back({"Mine " + std::to_string(i) + ", District " + std::to_string(i % 97) +
                                  ", Country " + std::to_string(i % 13),
                              i % 5 == 0});
    }
    return localities;
}

// The report as the program builds it, from a database written for the run.
std::string BuildRtf(const std::vector<Locality>& localities) {
    // These three end in reverse order, so the change of current directory ends before the
    // directory itself does.
    TempDir dir;
    FixtureDatabase db(dir);
    ScopedCurrentDir cwd(dir.Path());
    // The markup here has to stay in step with the literal HTML in BuildHtml: "\SiO^2" is written
    // there as SiO with a subscript 2, and "/7" as a plain 7 after its heading.
    std::string body = "#Formula:\n\\SiO^2\n#Hardness:\n/7\n"
                       "Quartz is one of the commonest minerals of the crust.\n#Localities:\n";
    for (const Locality& locality : localities) {
        body += "/" + locality.m_strName + "\n";
        if (locality.m_bComment) {
            body += "Fine crystals on matrix, some twinned.\n";
        }
    }
    db.AddMineral("Quartz", body);
    MineralIndex index;
    index.Reload(nullptr);
    return BuildMineralReport(*index.Find("Quartz"));
}

// The same paragraphs and formats as HTML, the way a Qt program would hand them over.
QString BuildHtml(const std::vector<Locality>& localities) {
    // The map puts the names in byte order, so "Mine 10, ..." comes before "Mine 2, ...". The
    // value is only a flag: "x" stands for a comment whose fixed text is written in the loop
    // below.
    std::map<std::string, std::string> sorted;
    for (const Locality& locality : localities) {
        sorted.emplace(locality.m_strName, locality.m_bComment ? "x" : "");
    }
    QString html = "<html><body style=\"font-family:'Times New Roman'; font-size:12pt\">"
                   "<p align=\"center\" style=\"margin:0\"><span style=\"font-size:24pt; "
                   "font-weight:bold\">Quartz</span></p><p style=\"margin:0\"></p>"
                   "<p style=\"margin:0\"><span style=\"font-size:11pt; font-weight:bold\">"
                   "Formula:</span><span style=\"font-size:11pt\">  </span>SiO<span "
                   "style=\"font-size:8pt; vertical-align:sub\">2</span></p>"
                   "<p style=\"margin:0\"><span style=\"font-size:11pt; font-weight:bold\">"
                   "Hardness:</span><span style=\"font-size:11pt\">  7</span></p>"
                   "<p style=\"margin:0\"><span style=\"font-size:10pt\">Quartz is one of the "
                   "commonest minerals of the crust. </span></p>"
                   "<p style=\"margin:0\"><span style=\"font-size:11pt; font-weight:bold\">"
                   "Localities:</span></p>";
    for (const auto& [name, comment] : sorted) {
        // Escaping keeps a character such as & or < in a name from being parsed as markup. The
        // zero margin removes the space HTML puts around paragraphs by default.
        html += "<p style=\"margin:0\">" + QString::fromStdString(name).toHtmlEscaped() + "</p>";
        if (!comment.empty()) {
            html += "<p style=\"margin:0\"><span style=\"font-size:10pt\">Fine crystals on "
                    "matrix, some twinned. </span></p>";
        }
    }
    html += "</body></html>";
    return html;
}

// The static is filled on the first call and shared by the three benchmarks, so building the two
// texts is not part of any timed loop once main has called this.
const Report& TheReport() {
    static const Report report = [] {
        const std::vector<Locality> localities = MakeLocalities();
        return Report{BuildRtf(localities), BuildHtml(localities)};
    }();
    return report;
}

// The document is made and destroyed inside the loop, so its construction and destruction count
// towards the time, just as in BM_LoadReportSetHtml.
void BM_LoadReportThroughRichText(benchmark::State& state) {
    const std::string& rtf = TheReport().m_strRtf;
    for (auto _ : state) {
        QTextDocument doc;
        LoadRtfIntoDocument(doc, rtf);
        benchmark::DoNotOptimize(doc.blockCount());
        // A locality takes at least one block, so fewer than 10,000 blocks means text was lost.
        // SkipWithError does not leave the loop by itself, hence the break.
        if (doc.blockCount() < kLocalities) {
            state.SkipWithError("report lost paragraphs");
            break;
        }
    }
}

void BM_LoadReportSetHtml(benchmark::State& state) {
    const QString& html = TheReport().m_strHtml;
    for (auto _ : state) {
        QTextDocument doc;
        doc.setHtml(html);
        benchmark::DoNotOptimize(doc.blockCount());
        if (doc.blockCount() < kLocalities) {
            state.SkipWithError("html lost paragraphs");
            break;
        }
    }
}

// Does almost nothing per callback, so the time measured is close to that of the reader alone.
class CountingSink final : public RtfSink {
public:
    void OnText(std::string_view utf8, const RtfCharFormat&) override { m_nBytes += utf8.size(); }
    void OnParagraphEnd(const RtfParaFormat&, const RtfCharFormat&) override { ++m_nParagraphs; }
    std::size_t m_nBytes = 0;
    std::size_t m_nParagraphs = 0;
};

void BM_RtfReaderAlone(benchmark::State& state) {
    const std::string& rtf = TheReport().m_strRtf;
    for (auto _ : state) {
        // A new sink and reader per pass keep counts and parser state from carrying over into the
        // next one.
        CountingSink sink;
        RtfReader reader(sink);
        reader.Read(rtf);
        benchmark::DoNotOptimize(sink.m_nBytes);
    }
    // Set after the loop, when the iteration count is final. The casts make the product 64-bit:
    // 1,000 passes over 3,000,000 bytes already exceed 32 bits.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(rtf.size()));
}

} // namespace

int main(int argc, char** argv) {
    // The platform plugin is chosen while the application object is constructed, so this must come
    // first. A value set by the caller is kept; otherwise no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The order matters: Qt takes its own options out of argv, then the benchmark library takes
    // its flags, and whatever remains is reported as unrecognized and ends the run.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // Also forces the report to be built here, before the first benchmark starts its clock.
    std::cout << "report: " << TheReport().m_strRtf.size() << " bytes of RTF, "
              << TheReport().m_strHtml.size() << " characters of HTML\n";
    // The names given here are the keys PrintRatio looks up below, so the strings must stay the
    // same in both places.
    benchmark::RegisterBenchmark("BM_LoadReportThroughRichText", BM_LoadReportThroughRichText)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_LoadReportSetHtml", BM_LoadReportSetHtml)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_RtfReaderAlone", BM_RtfReaderAlone)
        ->Unit(benchmark::kMicrosecond);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("report through the rich-text layer / setHtml of the same content",
                        "BM_LoadReportThroughRichText", "BM_LoadReportSetHtml");
    benchmark::Shutdown();
    return 0;
}
