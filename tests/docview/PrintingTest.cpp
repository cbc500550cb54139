// The page loop onto PDF files through QPrinter, the margin guides, the margins dialog, and
// page setup without a printer.
#include "DocFixture.h"
#include "PdfPages.h"

#include "docview/CMarginsDlg.h"
#include "docview/PrintContext.h"
#include "docview/PrinterSelection.h"
#include "docview/ReportPrinter.h"
#include "platform/Measurement.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {
// Left, top, right and bottom in twips, 1440 to the inch and 20 to the point: 1.25 inches (90
// points) at the sides, 1 inch (72 points) at top and bottom.
constexpr Rect32 kMargins{1800, 1440, 1800, 1440};

QString QPath(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

// Numbered lines of report text, some long enough to wrap, over several Letter pages.
std::unique_ptr<QTextDocument> LongDocument(QStringList& words) {
    auto doc = std::make_unique<QTextDocument>();
    QTextCursor cursor(doc.get());
    QTextCharFormat format;
    format.setFontFamilies({QStringLiteral("Times New Roman")});
    format.setFontPointSize(10);
    for (int i = 0; i < 300; ++i) {
        // The padded number makes the first word of each line unique, from w0000 to w0299, so a
        // lost, repeated or misplaced line shows in the word list.
        QString line = QStringLiteral("w%1 Tsumeb Namibia").arg(i, 4, 10, QLatin1Char('0'));
        if (i % 7 == 0) {
            line += QStringLiteral(" Otavi Mountain Land, Oshikoto Region, a long locality that "
                                   "wraps over more than one printed line of the page");
        }
        // A new document already holds one empty block. Inserting another before the first line
        // would leave a blank line at the top.
        if (i > 0) {
            cursor.insertBlock();
        }
        cursor.insertText(line, format);
        // The words are gathered in reading order and split at spaces only, so "Land," keeps its
        // comma, to be compared with the words read back from the PDF.
        words << line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    return doc;
}

// Prints the document to a Letter PDF and returns the path, so that the call can be nested in a
// reader. Page numbers start at 1; an nFrom of 0 prints everything, and nTo then has no effect.
QString PrintToPdf(const QTextDocument& doc, const QString& strPath, bool bPreview, int nFrom = 0,
                   int nTo = 0) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(strPath);
    // The paper is fixed because a printer's default size can depend on the system, and the tests
    // calculate with 612 by 792 points.
    printer.setPageSize(QPageSize(QPageSize::Letter));
    if (nFrom > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(nFrom, nTo);
    }
    ReportPrinter(doc, kMargins).Print(printer, bPreview);
    return strPath;
}

class PrintingTest : public ::testing::Test, public DocFixture {};

// Sets an environment variable for a scope, restoring what was there.
class ScopedEnv {
public:
    // The old state is read in the initialisers, before the body overwrites it. Whether the
    // variable was set is kept apart from its value, because qgetenv returns an empty array both
    // for an unset variable and for an empty one. Only the pointer to the name is stored, so the
    // name must outlive the object, as a literal does.
    ScopedEnv(const char* szName, const QString& strValue)
        : m_szName(szName), m_bHad(qEnvironmentVariableIsSet(szName)), m_old(qgetenv(szName)) {
        qputenv(szName, strValue.toLocal8Bit());
    }
    // Runs on every way out of the scope, including the early return of a failed assertion, so
    // later tests see the former environment.
    ~ScopedEnv() {
        if (m_bHad) {
            qputenv(m_szName, m_old);
        } else {
            qunsetenv(m_szName);
        }
    }
    // A copy would restore the variable a second time, possibly over a newer value.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_szName;
    bool m_bHad;
    QByteArray m_old;
};

TEST_F(PrintingTest, PagesKeepEveryLineWholeInsideTheMargins) {
    QStringList words;
    const auto doc = LongDocument(words);
    const auto pages = ReadPdfPages(PrintToPdf(*doc, QPath(m_dir.Path() / "all.pdf"), false));
    // Several pages are needed for the page breaks to be tested at all, and pages[0] is read
    // further down.
    ASSERT_GE(pages.size(), 4U);
    // Every word once, in order: a line cut by a page edge would lose or repeat words.
    EXPECT_EQ(PdfWordTexts(pages), words);
    // The text box lies inside the page less the margins (points; a little slack for the
    // glyph boxes' rounding).
    const QRectF body(1800 / 20.0 - 0.5, 1440 / 20.0 - 0.5, 612 - 180 + 1, 792 - 144 + 1);
    // The box runs from 89.5 to 522.5 points across and from 71.5 to 720.5 down: the margins of 90
    // and 72 points with half a point of slack on each side.
    for (const PdfPage& page : pages) {
        EXPECT_DOUBLE_EQ(page.m_dWidth, 612);
        EXPECT_DOUBLE_EQ(page.m_dHeight, 792);
        for (const PdfWord& word : page.m_lstWords) {
            EXPECT_TRUE(body.contains(word.m_rcBox))
                << word.m_strText.toStdString() << " " << word.m_rcBox.top() << " "
                << word.m_rcBox.bottom() << " " << word.m_rcBox.left() << " "
                << word.m_rcBox.right();
        }
    }
    // Full pages: the last line of a page sits near the bottom margin.
    double lowest = 0;
    // The first page is used because the last one may be only partly filled.
    for (const PdfWord& word : pages[0].m_lstWords) {
        lowest = std::max(lowest, word.m_rcBox.bottom());
    }
    // The bottom margin begins at 792 - 72 = 720 points, so the last line must end below 700. A
    // gap larger than 20 points would mean that the page was broken too early.
    EXPECT_GT(lowest, 792 - 72 - 20);
}

TEST_F(PrintingTest, APageRangePrintsOnlyThosePages) {
    QStringList words;
    const auto doc = LongDocument(words);
    const auto all = ReadPdfPages(PrintToPdf(*doc, QPath(m_dir.Path() / "all.pdf"), false));
    // Pages 2 and 3 of the range are elements 1 and 2 of the full print, because the range counts
    // from 1.
    const auto some = ReadPdfPages(PrintToPdf(*doc, QPath(m_dir.Path() / "some.pdf"), false, 2, 3));
    ASSERT_EQ(some.size(), 2U);
    ASSERT_FALSE(some[0].m_lstWords.empty());
    // The first word of the first page and the last word of the last page pin both ends of the
    // range.
    EXPECT_EQ(some[0].m_lstWords.front().m_strText, all[1].m_lstWords.front().m_strText);
    EXPECT_EQ(some[1].m_lstWords.back().m_strText, all[2].m_lstWords.back().m_strText);

    // Pages past the end: nothing goes out, not even a blank sheet.
    const QString strPast = QPath(m_dir.Path() / "past.pdf");
    // The printer is set up here and not through PrintToPdf, because that helper drops the result
    // of Print, which is needed below.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(strPast);
    printer.setPrintRange(QPrinter::PageRange);
    // The range begins one page after the last, the nearest one that holds nothing.
    printer.setFromTo(static_cast<int>(all.size()) + 1, static_cast<int>(all.size()) + 5);
    // The result must be 0 and no file may appear, so the range has to be found empty before any
    // output is begun.
    EXPECT_EQ(ReportPrinter(*doc, kMargins).Print(printer, false), 0);
    EXPECT_FALSE(QFileInfo::exists(strPast));
}

TEST_F(PrintingTest, MarginGuidesAppearInPreviewOnly) {
    QStringList words;
    const auto doc = LongDocument(words);
    // Both files come from the same document and differ only in the preview flag. At 72 dpi one
    // pixel is one point, so margins in points can be used as pixel positions.
    const QImage paper =
        RenderPdfPage(PrintToPdf(*doc, QPath(m_dir.Path() / "p.pdf"), false), 1, 72);
    const QImage preview =
        RenderPdfPage(PrintToPdf(*doc, QPath(m_dir.Path() / "v.pdf"), true), 1, 72);
    ASSERT_FALSE(paper.isNull());
    ASSERT_FALSE(preview.isNull());
    // At 72 dpi the margins are 90 (sides) and 72 (top, bottom) pixels in; the guides cross
    // the blank corner above the text.
    auto darkCount = [](const QImage& image, bool bColumn, int nAt) {
        int nDark = 0;
        // Only the first 60 pixels along the line are looked at. Both margins are wider than that,
        // 72 and 90, so no text can be counted by mistake.
        for (int i = 0; i < 60; ++i) {
            // A column is followed downwards from the top edge, a row to the right from the left
            // edge.
            const QPoint p = bColumn ? QPoint(nAt, i) : QPoint(i, nAt);
            nDark += qGray(image.pixel(p)) < 160 ? 1 : 0;
        }
        return nDark;
    };
    // The guides lie at x = 90 and x = 522, and at y = 72 and y = 720.
    for (const auto& [bColumn, nAt] : {std::pair{true, 90}, std::pair{true, 612 - 90},
                                       std::pair{false, 72}, std::pair{false, 792 - 72}}) {
        // Rounding may move a guide by a pixel, so the best of three neighbouring lines counts.
        const int nNear =
            std::max({darkCount(preview, bColumn, nAt - 1), darkCount(preview, bColumn, nAt),
                      darkCount(preview, bColumn, nAt + 1)});
        // More than 10 of 60 is enough, so a broken line passes as well as a solid one.
        EXPECT_GT(nNear, 10) << bColumn << " " << nAt;
        EXPECT_EQ(darkCount(paper, bColumn, nAt), 0) << bColumn << " " << nAt;
    }
}

TEST_F(PrintingTest, ThePreviewWidgetPaintsThroughThePreviewEngine) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The same printer object is no preview outside the widget, so the answer depends on what it
    // paints through at that moment.
    EXPECT_FALSE(ReportPrinter::IsPreview(printer));
    QPrintPreviewWidget preview(&printer);
    std::vector<bool> seen;
    // The question has to be put inside the signal, while the widget is asking for its pages.
    QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, [&seen](QPrinter* pPrinter) {
        seen.push_back(ReportPrinter::IsPreview(*pPrinter));
    });
    preview.updatePreview();
    // One element also means that the pages were requested exactly once.
    EXPECT_EQ(seen, std::vector<bool>{true});
}

TEST_F(PrintingTest, MarginsDialogShowsExchangesAndRefuses) {
    MeasureUnitTable units;
    units.SetCurrentUnit(MeasureUnitTable::kInches);
    // The bottom margin of 1446 twips is 1.0042 inches. It is shown as 1.00" while an exact inch
    // is shown as 1", so the two decimals tell a rounded value from an exact one.
    CMarginsDlg dialog(1440, 1800, 1800, 1446, units, m_messages);
    EXPECT_EQ(dialog.windowTitle(), "Page Setup");
    EXPECT_EQ(dialog.Edit(CMarginsDlg::IDC_TOP_MARGIN)->text(), "1\"");
    EXPECT_EQ(dialog.Edit(CMarginsDlg::IDC_RIGHT_MARGIN)->text(), "1.25\"");
    EXPECT_EQ(dialog.Edit(CMarginsDlg::IDC_BOTTOM_MARGIN)->text(), "1.00\"");
    auto* pGroup = dialog.findChild<QGroupBox*>();
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(pGroup->title(), "Page Margins");
    EXPECT_EQ(dialog.HelpContextFor(pGroup), 1026U);
    EXPECT_EQ(dialog.HelpContextFor(dialog.Edit(CMarginsDlg::IDC_TOP_MARGIN)), 0U);

    // The dialog is shown without running its own event loop. The test can then call accept()
    // itself and see from the visibility whether the values were taken.
    dialog.show();
    // A unit typed after the number is honoured although the table is set to inches. "1 mm" is not
    // accepted as a measurement, which makes the left margin the one that fails.
    dialog.Edit(CMarginsDlg::IDC_TOP_MARGIN)->setText("2.54cm");
    dialog.Edit(CMarginsDlg::IDC_LEFT_MARGIN)->setText("1 mm");
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(m_messages.m_shown.size(), 1U);
    EXPECT_EQ(m_messages.m_shown[0].m_strText, "This is not a valid measurement.");
    EXPECT_EQ(m_messages.m_shown[0].m_nIcon, MessageIcon::Information);
    // The focus goes to the edit that was refused, so the user can correct it at once.
    EXPECT_EQ(dialog.focusWidget(), dialog.Edit(CMarginsDlg::IDC_LEFT_MARGIN));

    // An empty edit is answered with the range message and a warning icon, not with the message
    // for an unreadable measurement.
    dialog.Edit(CMarginsDlg::IDC_LEFT_MARGIN)->clear();
    dialog.accept();
    ASSERT_EQ(m_messages.m_shown.size(), 2U);
    EXPECT_EQ(m_messages.m_shown[1].m_strText, "The measurement must be between -22\" and 22\".");
    EXPECT_EQ(m_messages.m_shown[1].m_nIcon, MessageIcon::Warning);

    // 72 points are one inch, so 1440 twips are expected.
    dialog.Edit(CMarginsDlg::IDC_LEFT_MARGIN)->setText("72pt");
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.m_nTopMargin, 1440);
    EXPECT_EQ(dialog.m_nLeftMargin, 1440);
    EXPECT_EQ(dialog.m_nRightMargin, 1800);
    // The margin was never touched, yet 1446 comes back as 1440: accepting reads every edit again,
    // and this one showed 1.00".
    EXPECT_EQ(dialog.m_nBottomMargin, 1440);
}

// Without any printer installed (no print server for these tests), Page Setup opens the
// program's margins dialog; OK sets the view's margins and the setting and tells the views.
TEST_F(PrintingTest, PageSetupWithoutAPrinterUsesTheMarginsDialog) {
    // The outcome depends on the machine's printers, so the test is skipped where it cannot hold.
    if (PrinterSelection::AnyPrinterInstalled()) {
        GTEST_SKIP() << "a printer is installed";
    }
    PrinterSelection printer;
    MeasureUnitTable units;
    units.SetCurrentUnit(MeasureUnitTable::kCentimeters);
    int nPreviewPages = 0;
    int nBroadcasts = 0;
    std::vector<QString> lstShown;
    PrintContext context{printer, units, nPreviewPages,
                         [this, &nBroadcasts](bool bRefresh) {
                             // A refresh counts 100 and a plain broadcast 1, so a single number
                             // tells both how many there were and of which kind.
                             nBroadcasts += bRefresh ? 100 : 1;
                             m_pView->OnPrinterChanged();
                         },
                         [&lstShown](QDialog& dialog) {
                             auto* pDialog = qobject_cast<CMarginsDlg*>(&dialog);
                             // An unexpected dialog is cancelled instead of waiting for a user.
                             // The casts to int give all the returns one type, which a lambda
                             // without a declared return type needs.
                             if (pDialog == nullptr) {
                                 return int(QDialog::Rejected);
                             }
                             lstShown.push_back(
                                 pDialog->Edit(CMarginsDlg::IDC_LEFT_MARGIN)->text());
                             pDialog->show();
                             // A number without a unit is taken in the table's current unit, here
                             // centimetres.
                             pDialog->Edit(CMarginsDlg::IDC_TOP_MARGIN)->setText("2");
                             pDialog->accept();
                             return pDialog->result();
                         }};
    m_pView->SetPrintContext(&context);
    // SetWordWrap only sets the choice; WrapChanged has to follow for the layout to take it up.
    // The value 2 wraps at the printed line.
    m_pView->SetWordWrap(2);
    m_pView->WrapChanged();
    m_pView->OnFilePageSetup();
    EXPECT_EQ(lstShown, std::vector<QString>{"3.17 cm"});
    // Each margin is kept as the user saw it at 2 decimals: 3.17 cm is 1801 twips.
    EXPECT_EQ(m_pView->GetMargins(), (Rect32{1801, 1136, 1801, 1443}));
    // The expected values correspond to 568 twips to the centimetre: 2 gives 1136, 2.54 gives
    // 1442.72 and so 1443, and 3.17 gives 1800.56 and so 1801. Only the top margin was typed; the
    // others changed through being shown at two decimals and read back.
    EXPECT_EQ(m_settings.m_rcPageMargin, m_pView->GetMargins());
    EXPECT_EQ(nBroadcasts, 1);
    // The same paper with new margins: the shown lines take the new printed width.
    EXPECT_EQ(m_pView->lineWrapColumnOrWidth(),
              (12240 - 1801 - 1801) * m_pView->logicalDpiX() / 1440);

    // Wrapping to the printed line follows the new paper less the margins.
    m_pView->SetMargins(Rect32{720, 1440, 720, 1440});
    m_pView->SetWordWrap(2);
    m_pView->WrapChanged();
    // 8.5 by 11 inches in twips, the Letter size assumed when there is no printer.
    EXPECT_EQ(m_pView->GetPaperSizeTwips(), QSize(12240, 15840));
    // At 96 dpi, for example, 10800 * 96 / 1440 is 720 pixels.
    EXPECT_EQ(m_pView->lineWrapColumnOrWidth(), (12240 - 1440) * m_pView->logicalDpiX() / 1440);
    // The context is a local variable while the view belongs to the fixture and lives longer, so
    // the pointer is taken back before the context goes.
    m_pView->SetPrintContext(nullptr);
}
// With no printer at all, printing is never dead: Print Direct writes a PDF named after the
// report into the user's documents (the current folder is the database's, never written to),
// Print offers the same file, and preview keeps the pages-side-by-side choice.
TEST_F(PrintingTest, WithoutAPrinterPrintsToPdfAndPreviewKeepsItsPageCount) {
    if (PrinterSelection::AnyPrinterInstalled()) {
        GTEST_SKIP() << "a printer is installed";
    }
    const QString strHome = QPath(m_dir.Path() / "home");
    const QString strDocuments = strHome + "/Documents";
    ASSERT_TRUE(QDir().mkpath(strDocuments));
    // Qt finds the documents folder through these two variables on Linux. Pointing both into the
    // test's folder keeps the user's own documents and folder settings out of the test.
    ScopedEnv home("HOME", strHome);
    ScopedEnv config("XDG_CONFIG_HOME", strHome + "/.config");
    WriteStandardDatabase();
    m_pDoc->ShowMineralReport(Entry("Quartz"));
    PrinterSelection printer;
    MeasureUnitTable units;
    // Two pages side by side. The context works on this variable itself, so the choice made in the
    // preview can be read from it afterwards.
    int nPreviewPages = 2;
    int nBroadcasts = 0;
    std::vector<QString> lstDialogs;
    // Starts with a mode that is not expected, so a preview that never came up cannot pass.
    QPrintPreviewWidget::ViewMode nModeShown = QPrintPreviewWidget::AllPagesView;
    PrintContext context{
        printer, units, nPreviewPages, [&nBroadcasts](bool) { ++nBroadcasts; },
        [&](QDialog& dialog) {
            lstDialogs.push_back(dialog.metaObject()->className());
            if (auto* pPrint = qobject_cast<QPrintDialog*>(&dialog)) {
                // The dialog must come up already set to the PDF that Print Direct would write.
                // The test then picks another name, as a user could.
                EXPECT_EQ(pPrint->printer()->outputFormat(), QPrinter::PdfFormat);
                EXPECT_EQ(pPrint->printer()->outputFileName(), strDocuments + "/Quartz.pdf");
                pPrint->printer()->setOutputFileName(QPath(m_dir.Path() / "chosen.pdf"));
                return int(QDialog::Accepted);
            }
            if (auto* pPreview = dialog.findChild<QPrintPreviewWidget*>()) {
                nModeShown = pPreview->viewMode();
                // The user's change to a single page must be kept even though the dialog is then
                // left with Rejected.
                pPreview->setSinglePageViewMode();
            }
            return int(QDialog::Rejected);
        }};
    m_pView->SetPrintContext(&context);
    ASSERT_TRUE(m_pView->OnFilePrintDirect());
    // The fixture's folder holds the database, and the report must not land there.
    EXPECT_FALSE(QFileInfo::exists(QPath(m_dir.Path() / "Quartz.pdf")));
    const auto direct = ReadPdfPages(strDocuments + "/Quartz.pdf");
    ASSERT_FALSE(direct.empty());
    EXPECT_EQ(direct[0].m_lstWords.front().m_strText, "Quartz");
    // Letter, the paper assumed without a printer.
    EXPECT_DOUBLE_EQ(direct[0].m_dWidth, 612);

    ASSERT_TRUE(m_pView->OnFilePrint());
    EXPECT_EQ(ReadPdfPages(QPath(m_dir.Path() / "chosen.pdf")).size(), direct.size());
    // Two print jobs, two broadcasts. This is checked before the preview is opened.
    EXPECT_EQ(nBroadcasts, 2);
    EXPECT_FALSE(m_pView->IsPrintJobActive());

    m_pView->OnFilePrintPreview();
    EXPECT_EQ(nModeShown, QPrintPreviewWidget::FacingPagesView);
    EXPECT_EQ(nPreviewPages, 1);
    // Print Direct is missing from the list because it asks nothing.
    EXPECT_EQ(lstDialogs, (std::vector<QString>{"QPrintDialog", "QPrintPreviewDialog"}));
    m_pView->SetPrintContext(nullptr);
}
TEST_F(PrintingTest, ADefaultPrinterChangeDuringAPrintJobWaitsForItsEnd) {
    PrinterSelection printer;
    MeasureUnitTable units;
    int nPreviewPages = 0;
    std::vector<bool> lstBroadcasts;
    PrintContext context{printer, units, nPreviewPages,
                         [&lstBroadcasts](bool bRefresh) { lstBroadcasts.push_back(bRefresh); },
                         [this](QDialog&) {
                             // The print dialog is up: the job is on.
                             m_pView->OnSettingChange("windows");
                             return int(QDialog::Rejected);
                         }};
    m_pView->SetPrintContext(&context);
    // The dialog was cancelled, so nothing is printed, but the job ends all the same and the
    // change held back during it is passed on.
    EXPECT_FALSE(m_pView->OnFilePrint());
    // After the job, every view is told once, without a refresh.
    EXPECT_EQ(lstBroadcasts, std::vector<bool>{false});
    // "intl" has nothing to do with printers and is ignored. "Windows" is recognised whatever its
    // case and, with no job running, is passed on at once with a refresh.
    m_pView->OnSettingChange("intl");
    m_pView->OnSettingChange("Windows");
    EXPECT_EQ(lstBroadcasts, (std::vector<bool>{false, true}));
    m_pView->SetPrintContext(nullptr);
}

// Whatever the window's wrapping, the printed lines wrap at the paper less the margins: a
// long line of a text shown unwrapped is not cut at the page's edge.
TEST_F(PrintingTest, AnUnwrappedViewPrintsItsLongLinesWrapped) {
    QStringList words;
    // Sixty words in one paragraph are far wider than the 432 points between the margins.
    for (int i = 0; i < 60; ++i) {
        words << QStringLiteral("word%1").arg(i);
    }
    m_pView->document()->setPlainText(words.join(' '));
    // The value 0 switches wrapping off in the window, so breaks in the print cannot come from the
    // view's own layout.
    m_pView->SetWordWrap(0);
    m_pView->WrapChanged();
    const auto pages =
        ReadPdfPages(PrintToPdf(*m_pView->document(), QPath(m_dir.Path() / "long.pdf"), false));
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_EQ(PdfWordTexts(pages), words);
    for (const PdfWord& word : pages[0].m_lstWords) {
        // The right margin begins at 612 - 90 = 522 points; half a point is allowed for rounding.
        EXPECT_LE(word.m_rcBox.right(), 612 - 1800 / 20.0 + 0.5) << word.m_strText.toStdString();
    }
}

// The preview's own Print and Page setup buttons run the view's commands: Print asks for the
// printer and tells the views afterwards; Page setup edits the view's margins.
TEST_F(PrintingTest, PreviewButtonsRunTheViewsPrintAndPageSetup) {
    if (PrinterSelection::AnyPrinterInstalled()) {
        GTEST_SKIP() << "a printer is installed";
    }
    WriteStandardDatabase();
    m_pDoc->ShowMineralReport(Entry("Quartz"));
    PrinterSelection printer;
    MeasureUnitTable units;
    int nPreviewPages = 1;
    int nBroadcasts = 0;
    std::vector<QString> lstDialogs;
    const QString strPdf = QPath(m_dir.Path() / "from-preview.pdf");
    auto trigger = [](QDialog& dialog, const char* szText) {
        // The buttons are found by their text, translated in the same way as the dialog's own, so
        // a loaded translation does no harm. If no action matches, nothing is triggered and the
        // list of dialogs below comes out short.
        for (QAction* pAction : dialog.findChildren<QAction*>()) {
            if (pAction->text() == QPrintPreviewDialog::tr(szText)) {
                pAction->trigger();
            }
        }
    };
    PrintContext context{printer, units, nPreviewPages, [&nBroadcasts](bool) { ++nBroadcasts; },
                         [&](QDialog& dialog) {
                             // The name is noted before the dialog is handled. This callback is
                             // entered again while the preview is still in it, so noting it later
                             // would put the preview last.
                             lstDialogs.push_back(dialog.metaObject()->className());
                             if (auto* pMargins = qobject_cast<CMarginsDlg*>(&dialog)) {
                                 pMargins->Edit(CMarginsDlg::IDC_LEFT_MARGIN)->setText("2\"");
                                 pMargins->accept();
                                 return pMargins->result();
                             }
                             if (auto* pPrint = qobject_cast<QPrintDialog*>(&dialog)) {
                                 pPrint->printer()->setOutputFileName(strPdf);
                                 return int(QDialog::Accepted);
                             }
                             if (qobject_cast<QPrintPreviewDialog*>(&dialog) != nullptr) {
                                 // Each trigger runs the view's command to its end, including the
                                 // nested call for its dialog, before the next one starts.
                                 trigger(dialog, "Page setup");
                                 trigger(dialog, "Print");
                                 return dialog.result();
                             }
                             return int(QDialog::Rejected);
                         }};
    m_pView->SetPrintContext(&context);
    m_pView->OnFilePrintPreview();
    EXPECT_EQ(lstDialogs,
              (std::vector<QString>{"QPrintPreviewDialog", "CMarginsDlg", "QPrintDialog"}));
    // Two inches are 2 * 1440 twips.
    EXPECT_EQ(m_pView->GetMargins().left, 2880);
    // One broadcast comes from the page setup and one from the print.
    EXPECT_EQ(nBroadcasts, 2);
    EXPECT_FALSE(ReadPdfPages(strPdf).empty());
    m_pView->SetPrintContext(nullptr);
}
} // namespace
