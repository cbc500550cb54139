// Printing through a real print server: run under scripts/with-private-cups, which starts a
// private cupsd with two cups-pdf queues and names the folder their PDF files land in.
#include "app/COrvane32App.h"

#include "docview/COrvane32Doc.h"
#include "docview/COrvane32View.h"
#include "frame/CMainFrame.h"
#include "frame/CommandTable.h"
#include "resourceids/ResourceIds.h"

#include "FixtureDatabase.h"
#include "GuiTestApplication.h"
#include "PdfPages.h"
#include "TempDir.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
// Enough lines to fill more than one page, which ExpectReportPrinted demands. The three-digit
// numbering of the mines holds up to 999.
constexpr int kLocalities = 400;

// Takes the folder from the running test binary, so the programs must be built next to it. Relies
// on Linux's /proc.
QString BinPath(const char* szName) {
    const QString strSelf = QFile::symLinkTarget("/proc/self/exe");
    return QFileInfo(strSelf).absolutePath() + "/" + szName;
}

QString PdfFolder() {
    return qEnvironmentVariable("ORVANE_PDF_OUT");
}

// The next PDF the queues write, complete; empty after a minute without one.
QString WaitForNewPdf(const QStringList& lstBefore) {
    // The minute is checked between rounds over the folder, so a round already begun is finished
    // first.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 60000) {
        for (const QString& strName : QDir(PdfFolder()).entryList({"*.pdf"}, QDir::Files)) {
            const QString strPath = QDir(PdfFolder()).filePath(strName);
            if (lstBefore.contains(strPath)) {
                continue;
            }
            // Complete once its size holds still and it reads.
            const qint64 nSize = QFileInfo(strPath).size();
            QThread::msleep(300);
            // A file that is still empty, growing or unreadable is not given up; the next round
            // looks at it again.
            if (nSize > 0 && QFileInfo(strPath).size() == nSize && !ReadPdfPages(strPath).empty()) {
                return strPath;
            }
        }
        QThread::msleep(200);
    }
    return {};
}

// Call this before the job is started. A PDF that lands earlier than the snapshot would count as
// old, and WaitForNewPdf would wait its full minute in vain.
QStringList PdfsNow() {
    QStringList lst;
    for (const QString& strName : QDir(PdfFolder()).entryList({"*.pdf"}, QDir::Files)) {
        lst << QDir(PdfFolder()).filePath(strName);
    }
    return lst;
}

// Each test gets its own database and settings in temporary folders. The constructor writes the
// files, SetUp skips the test when there is no print server, and a test that needs the program
// inside this process calls Start.
class CupsPrintTest : public ::testing::Test {
protected:
    CupsPrintTest() : m_db(m_dir) {
        EnsureApplication();
        std::string body = "#Formula:\n\\SiO_2\n#Localities:\n";
        for (int i = 1; i <= kLocalities; ++i) {
            char line[64];
            // A line takes 27 characters, so 64 leave ample room.
            std::snprintf(line, sizeof line, "/Mine %03d, Tsumeb, Namibia\n", i);
            body += line;
        }
        m_db.AddMineral("Quartz", body);
        m_db.AddMineral("Beryl", "#Formula:\n\\Be_3Al_2Si_6O_18\n");
        m_dir.WriteFile("Articles/Introduction.rtf", "{\\rtf1\\ansi Welcome.\\par}");
        // Lies under m_config so that a separate process can be pointed to the same folder through
        // XDG_CONFIG_HOME, as the first test does.
        m_config.WriteFile("Varnelhouse/Orvane32.ini", "[Tip]\nStartUp=1\n[Options]\nUnits=1\n");
        m_env.m_strSettingsPath = QPath(m_config.Path() / "Varnelhouse/Orvane32.ini");
        m_env.m_strInstanceFolder = QPath(m_config.Path() / "sockets");
        m_env.m_bShowTipAtStartup = false;
    }
    void SetUp() override {
        if (PdfFolder().isEmpty()) {
            GTEST_SKIP() << "no private print server (run under scripts/with-private-cups)";
        }
    }

    // The current directory changes before the program starts, so relative names such as
    // "Articles/Introduction.rtf" are found in the fixture's folder. Tests must check m_bStarted
    // before they use the document or the view.
    COrvane32App& Start(const QStringList& args = {}) {
        m_pCwd = std::make_unique<ScopedCurrentDir>(m_dir.Path());
        m_pApp = std::make_unique<COrvane32App>(m_env);
        m_bStarted = m_pApp->InitInstance(args);
        return *m_pApp;
    }
    COrvane32View& View() { return *m_pApp->Document()->GetView(); }

    // The job as the program handed it to the print server: the report's text, title,
    // formula and every locality in order, on a plausible number of pages, inside the page
    // less the default margins. Then what the queue made of it: the same pages, alike.
    static void ExpectReportPrinted(const QString& strPdf) {
        // The newest job is taken to be the one under test, so nothing else may print in between.
        // A failed ASSERT here leaves only this helper, not the calling test.
        const QString strJob = NewestJobDocument();
        ASSERT_FALSE(strJob.isEmpty());
        const auto pages = ReadPdfPages(strJob);
        ASSERT_GE(pages.size(), 2U);
        EXPECT_LE(pages.size(), 30U);
        const QString strText = PdfWordTexts(pages).join(' ');
        EXPECT_TRUE(strText.startsWith("Quartz")) << strText.left(80).toStdString();
        EXPECT_TRUE(strText.contains("SiO")) << strText.left(200).toStdString();
        // Each search starts behind the previous hit, so a mine printed before its predecessor is
        // reported as missing.
        qsizetype at = 0;
        for (int i = 1; i <= kLocalities; ++i) {
            const QString strMine = QStringLiteral("Mine %1").arg(i, 3, 10, QLatin1Char('0'));
            const qsizetype next = strText.indexOf(strMine, at);
            ASSERT_GE(next, 0) << strMine.toStdString() << " missing or out of order";
            at = next + strMine.size();
        }
        for (const PdfPage& page : pages) {
            // Left and right 1.25 inches, top and bottom 1 inch, in points.
            const QRectF body(90 - 1, 72 - 1, page.m_dWidth - 180 + 2, page.m_dHeight - 144 + 2);
            // On a page of 612 by 792 points, words may lie from 89 to 523 across and from 71 to
            // 721 down: the margins with one point of slack on each side.
            for (const PdfWord& word : page.m_lstWords) {
                EXPECT_TRUE(body.contains(word.m_rcBox)) << word.m_strText.toStdString();
            }
        }
        // The queue's PDF went through PostScript and lost its text layer (cups-pdf), so it is
        // compared as pictures: first and last page, at 40 dpi.
        EXPECT_EQ(ReadPdfPages(strPdf).size(), pages.size());
        for (int nPage : {1, static_cast<int>(pages.size())}) {
            const QImage sent = RenderPdfPage(strJob, nPage, 40);
            const QImage printed = RenderPdfPage(strPdf, nPage, 40);
            // The loops read both images at the same coordinates, so different sizes must stop the
            // check here.
            ASSERT_EQ(sent.size(), printed.size());
            double dDiff = 0;
            QRect ink;
            for (int y = 0; y < sent.height(); ++y) {
                for (int x = 0; x < sent.width(); ++x) {
                    const int nPrinted = qGray(printed.pixel(x, y));
                    dDiff += std::abs(qGray(sent.pixel(x, y)) - nPrinted);
                    // Pixels darker than middle grey count as ink, and `ink` grows into the
                    // smallest rectangle around them.
                    if (nPrinted < 128) {
                        ink |= QRect(x, y, 1, 1);
                    }
                }
            }
            // The mean difference in grey per pixel, on a scale of 0 to 255. It tolerates small
            // differences in rendering; at 340 by 440 pixels the sum must stay below 897600.
            EXPECT_LT(dDiff / (sent.width() * sent.height()), 6.0) << "page " << nPage;
            EXPECT_FALSE(ink.isEmpty());
            // The same margins at 40 dpi: 1.25 inches are 50 pixels and 1 inch is 40, with two
            // pixels of slack.
            EXPECT_TRUE(
                QRect(50 - 2, 40 - 2, sent.width() - 100 + 4, sent.height() - 80 + 4).contains(ink))
                << "page " << nPage;
        }
    }

    // The document of the last job the server received.
    static QString NewestJobDocument() {
        const QDir spool(qEnvironmentVariable("ORVANE_CUPS_SPOOL"));
        // CUPS keeps a job's first document in its spool folder under a name like d00012-001.
        // Sorting by time puts the newest in front.
        const QStringList lst = spool.entryList({"d*-001"}, QDir::Files, QDir::Time);
        return lst.isEmpty() ? QString() : spool.filePath(lst.front());
    }

    // The order matters: m_db is built from m_dir, and m_pApp is destroyed before the directory
    // guard, the database and the folders it works with.
    TempDir m_dir;
    TempDir m_config;
    FixtureDatabase m_db;
    COrvane32App::Environment m_env;
    std::unique_ptr<ScopedCurrentDir> m_pCwd;
    std::unique_ptr<COrvane32App> m_pApp;
    bool m_bStarted = false;
};
} // namespace

TEST_F(CupsPrintTest, PrintFormPrintsTheNamedFileToTheDefaultQueueAndEnds) {
    QProcess report;
    report.setWorkingDirectory(QPath(m_dir.Path()));
    // The report command writes the document to its standard output, which becomes the file
    // printed below.
    report.setStandardOutputFile(QPath(m_dir.Path() / "quartz.rtf"));
    report.start(BinPath("orvane"), {"report", "Quartz"});
    ASSERT_TRUE(report.waitForFinished(30000));
    ASSERT_EQ(report.exitCode(), 0);

    const QStringList lstBefore = PdfsNow();
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The program runs as its own process, where m_env has no effect, so its folders are set
    // through the environment. The offscreen platform lets it run without a display.
    env.insert("XDG_CONFIG_HOME", QPath(m_config.Path()));
    env.insert("XDG_DATA_HOME", QPath(m_config.Path() / "data"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(QPath(m_dir.Path()));
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(BinPath("orvane32"), {"-p", "quartz.rtf"});
    // Also fails if the program cannot be started or stays open after printing.
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), 0);
    const QString strPdf = WaitForNewPdf(lstBefore);
    ASSERT_FALSE(strPdf.isEmpty());
    ExpectReportPrinted(strPdf);
}

TEST_F(CupsPrintTest, CtrlPPrintsTheShownReportThroughThePrintDialog) {
    COrvane32App& app = Start();
    ASSERT_TRUE(m_bStarted);
    EXPECT_EQ(app.Printer().PrinterName(), "OrvanePDF");
    QString strDialogPrinter;
    bool bJobActiveInDialog = false;
    // Stands in for the user: it notes the state while the print dialog is up and then accepts it.
    app.SetPrintDialogRunner([&](QDialog& dialog) {
        if (auto* pPrint = qobject_cast<QPrintDialog*>(&dialog)) {
            strDialogPrinter = pPrint->printer()->printerName();
            bJobActiveInDialog = View().IsPrintJobActive();
        }
        // Queued before exec(), which blocks; the timer fires inside the dialog's own event loop.
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.accept(); });
        return dialog.exec();
    });
    app.Document()->ShowMineralReport(*app.Index().Find("Quartz"));
    app.MainFrame()->UpdateCommandUi();
    EXPECT_TRUE(app.MainFrame()->Commands().Action(ID_FILE_PRINT)->isEnabled());
    const QStringList lstBefore = PdfsNow();
    // The key is delivered directly, so the dialog has been run and closed by the time this
    // returns. The job must be active while the dialog is open and over afterwards.
    QTest::keyClick(&View(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(strDialogPrinter, "OrvanePDF");
    EXPECT_TRUE(bJobActiveInDialog);
    EXPECT_FALSE(View().IsPrintJobActive());
    const QString strPdf = WaitForNewPdf(lstBefore);
    ASSERT_FALSE(strPdf.isEmpty());
    ExpectReportPrinted(strPdf);
    // The view took the queue's paper.
    const QSizeF paper =
        QPrinterInfo::printerInfo("OrvanePDF").defaultPageSize().size(QPageSize::Point);
    // A point is 20 twips: paper of 595 by 842 points gives 11900 by 16840.
    EXPECT_EQ(View().GetPaperSizeTwips(),
              QSize(qRound(paper.width() * 20), qRound(paper.height() * 20)));
}

TEST_F(CupsPrintTest, PrintToFormSelectsTheNamedQueueForTheRun) {
    // The queue named is not the default one, so falling back to the default would show.
    COrvane32App& app =
        Start({"-pt", "Articles/Introduction.rtf", "OrvaneOther", "cups-pdf", "cups-pdf:/"});
    ASSERT_TRUE(m_bStarted);
    EXPECT_EQ(app.Printer().PrinterName(), "OrvaneOther");
    EXPECT_FALSE(app.Printer().FollowsDefault());
    // Printer changes keep a queue chosen by name.
    app.BroadcastPrinterChange(true);
    EXPECT_EQ(app.Printer().PrinterName(), "OrvaneOther");
}

TEST_F(CupsPrintTest, ANewDefaultQueueIsTakenWhenTheProgramIsActiveAgain) {
    COrvane32App& app = Start();
    ASSERT_TRUE(m_bStarted);
    ASSERT_EQ(app.Printer().PrinterName(), "OrvanePDF");
    // Paper chosen for the old default belongs to it; the new default brings its own.
    QPrinter letter(QPrinter::HighResolution);
    letter.setPrinterName("OrvanePDF");
    letter.setPageSize(QPageSize(QPageSize::Letter));
    app.Printer().Adopt(letter);
    // Letter paper in twips: 8.5 by 1440 is 12240, and 11 by 1440 is 15840.
    ASSERT_EQ(app.Printer().PaperSizeTwips(), QSize(12240, 15840));
    // Changes the default of the whole server, not just of this test. Only EXPECT checks stand
    // between here and the second lpadmin call, so a failed one does not keep the default from
    // being put back for the other tests.
    ASSERT_EQ(QProcess::execute("lpadmin", {"-d", "OrvaneOther"}), 0);
    app.CheckDefaultPrinter();
    EXPECT_EQ(app.Printer().PrinterName(), "OrvaneOther");
    EXPECT_TRUE(app.Printer().FollowsDefault());
    const QSizeF otherPaper =
        QPrinterInfo::printerInfo("OrvaneOther").defaultPageSize().size(QPageSize::Point);
    EXPECT_EQ(app.Printer().PaperSizeTwips(),
              QSize(qRound(otherPaper.width() * 20), qRound(otherPaper.height() * 20)));
    ASSERT_EQ(QProcess::execute("lpadmin", {"-d", "OrvanePDF"}), 0);
    app.CheckDefaultPrinter();
    EXPECT_EQ(app.Printer().PrinterName(), "OrvanePDF");
}

TEST_F(CupsPrintTest, PageSetupInCentimetresShowsRoundedMarginsAndStoresWhatIsTyped) {
    COrvane32App& app = Start();
    ASSERT_TRUE(m_bStarted);
    std::vector<double> lstShown;
    double dTypedLeft = 0;
    // Runs at each opening of the dialog; dTypedLeft decides whether it only accepts or types a
    // left margin first.
    app.SetPrintDialogRunner([&](QDialog& dialog) {
        EXPECT_NE(qobject_cast<QPageSetupDialog*>(&dialog), nullptr);
        // The system dialog hands its choices to the printer only at the end of exec().
        QTimer::singleShot(0, &dialog, [&] {
            // Keeps only the values of the latest opening.
            lstShown.clear();
            for (const char* szName : {"leftMargin", "topMargin", "rightMargin", "bottomMargin"}) {
                auto* pSpin = dialog.findChild<QDoubleSpinBox*>(szName);
                EXPECT_NE(pSpin, nullptr) << szName;
                lstShown.push_back(pSpin != nullptr ? pSpin->value() : -1);
            }
            if (dTypedLeft > 0) {
                dialog.findChild<QDoubleSpinBox*>("leftMargin")->setValue(dTypedLeft);
            }
            dialog.accept();
        });
        return dialog.exec();
    });
    int nBroadcasts = 0;
    QObject::connect(&app, &COrvane32App::PrinterChanged, [&nBroadcasts] { ++nBroadcasts; });
    // 1800 twips are 3175 hundredths of a millimetre, shown rounded to 3180: 31.8 mm.
    app.MainFrame()->Commands().Execute(ID_FILE_PAGE_SETUP);
    EXPECT_EQ(lstShown, (std::vector<double>{31.8, 25.4, 31.8, 25.4}));
    // Accepting the dialog untouched stores the rounded values: 3180 hundredths of a millimetre
    // times 1440 / 2540 is 1802.8, so 1800 twips become 1803, while 25.4 mm is exactly 1440.
    EXPECT_EQ(View().GetMargins(), (Rect32{1803, 1440, 1803, 1440}));
    EXPECT_EQ(app.Settings().m_rcPageMargin, View().GetMargins());
    EXPECT_EQ(nBroadcasts, 1);

    dTypedLeft = 20;
    app.MainFrame()->Commands().Execute(ID_FILE_PAGE_SETUP);
    // 1803 twips are shown as 31.8 again, so the rounding does not drift from one opening to the
    // next.
    EXPECT_EQ(lstShown[0], 31.8);
    // 2000 times 1440 / 2540 is 1133.9, rounded to 1134.
    EXPECT_EQ(View().GetMargins().left, 1134); // 2000 hundredths of a millimetre
    EXPECT_EQ(app.Settings().m_rcPageMargin.left, 1134);
}
