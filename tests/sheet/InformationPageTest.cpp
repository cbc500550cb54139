/*
 * Checks the statistics on page 4 of the dialog, and that the database fields there and the
 * controls on page 5 are disabled. The statistics combine the number of loaded index entries with
 * counts from m_settings, so tests set these before Show builds the dialog. One test compares the
 * text of the lines, and another passes the same kind of lines to TabStopDelegate to check where
 * the numbers are drawn.
 */
#include <QTreeWidget>

#include <cmath>

#include "SheetTestSupport.h"
#include "resourceids/ResourceIds.h"
#include "sheet/TabStopDelegate.h"

namespace {

using InformationPage = SheetTest;

TEST_F(InformationPage, ShowsTheProductBlockAndTheStatistics) {
    struct Case {
        const char* szName;
        int nEntries;
        int nIma;
        int nSynonyms;
        int nLocalities;
        const char* szAccepted;
        const char* szSynonyms;
        const char* szVarieties;
        const char* szTotal;
        const char* szLocalities;
    };
    // The total is the number of loaded entries, and the varieties are what remains after accepted
    // minerals and synonyms: 6000 - 3518 - 2111 = 371. The remainder is not held at zero, so 30
    // entries give -5599. Numbers are padded with spaces to eight characters.
    const Case cases[] = {
        {"defaults", 6000, 3518, 2111, 11342, "    3518", "    2111", "     371", "    6000",
         "   11342"},
        {"changed settings", 6000, 4000, 1000, 7, "    4000", "    1000", "    1000", "    6000",
         "       7"},
        {"fewer entries than the counts", 30, 3518, 2111, 11342, "    3518", "    2111", "   -5599",
         "      30", "   11342"},
    };
    for (const Case& c : cases) {
        LoadIndex(NumberedEntries("M", c.nEntries));
        m_settings.m_nNumberOfIMAEntries = c.nIma;
        m_settings.m_nNumberOfSynonyms = c.nSynonyms;
        m_settings.m_nNumberOfLocalities = c.nLocalities;
        Show(4, [&](QDialog& d) {
            auto* pList = Control<QListWidget>(d, IDC_STATISTICS);
            const QStringList lstLines = Items(pList);
            // Guards the indexing below. A failed ASSERT returns only from this lambda, so the
            // remaining cases still run.
            ASSERT_EQ(lstLines.size(), 10) << c.szName;
            EXPECT_EQ(lstLines[0], "Orvane32 for Windows95/NT4.");
            EXPECT_FALSE(lstLines[1].isEmpty());
            EXPECT_FALSE(lstLines[2].isEmpty());
            EXPECT_EQ(lstLines[3], "");
            EXPECT_EQ(lstLines[4], QString("Accepted Minerals:\t\t") + c.szAccepted) << c.szName;
            EXPECT_EQ(lstLines[5], QString("Synonyms:\t\t") + c.szSynonyms) << c.szName;
            EXPECT_EQ(lstLines[6], QString("Varieties, etc.:\t\t") + c.szVarieties) << c.szName;
            EXPECT_EQ(lstLines[7], QString("Total:\t\t\t") + c.szTotal) << c.szName;
            EXPECT_EQ(lstLines[8], "");
            EXPECT_EQ(lstLines[9], QString("Locality Entries:\t\t") + c.szLocalities) << c.szName;
            EXPECT_EQ(pList->selectionMode(), QAbstractItemView::NoSelection);
        });
    }
}

TEST_F(InformationPage, TheNumbersEndInOneColumn) {
    LoadIndex(NumberedEntries("M", 40));
    m_settings.m_nNumberOfLocalities = 23694;
    Show(4, [&](QDialog& d) {
        auto* pList = Control<QListWidget>(d, IDC_STATISTICS);
        const QFontMetrics metrics(pList->font());
        // Number positions must be multiples of this distance. std::remainder measures to the
        // nearest multiple, so a position just below a stop gives a tiny negative value, where
        // fmod would give almost a whole tab.
        const qreal rTab = TabStopDelegate::TabStopDistance(metrics);
        const qreal rField = 8 * metrics.horizontalAdvance(u'0');
        for (int nLine : {4, 5, 6, 7, 9}) {
            const QString strLine = pList->item(nLine)->text();
            const auto lstRuns = TabStopDelegate::LayOut(strLine, metrics);
            // Each tab starts a new run: the Total line has three tabs and so four runs, the last
            // being the number.
            ASSERT_EQ(lstRuns.size(), static_cast<size_t>(strLine.count(u'\t') + 1));
            const TabStopDelegate::TextRun& number = lstRuns.back();
            EXPECT_TRUE(number.m_bRightAligned) << strLine.toStdString();
            EXPECT_EQ(number.m_strText, strLine.section(u'\t', -1).trimmed());
            // The field starts on a tab stop and is eight digits wide, whatever the digits.
            EXPECT_NEAR(std::remainder(number.m_rX, rTab), 0.0, 1e-9);
            EXPECT_DOUBLE_EQ(number.m_rWidth, rField) << strLine.toStdString();
        }
        // A line without tabs is a single run and stays left-aligned, even though it contains
        // digits.
        EXPECT_FALSE(
            TabStopDelegate::LayOut("Orvane32 for Windows95/NT4.", metrics).back().m_bRightAligned);
    });
}

TEST_F(InformationPage, TheDatabaseFieldsListIsEmptyAndDisabled) {
    Show(4, [&](QDialog& d) {
        auto* pFields = Control<QTreeWidget>(d, IDC_DATABASE_FIELDS);
        EXPECT_FALSE(pFields->isEnabled());
        EXPECT_EQ(pFields->topLevelItemCount(), 0);
    });
}

TEST_F(InformationPage, TheEmptyReportViewShowsNoColumnTitle) {
    Show(4, [&](QDialog& d) {
        auto* pView = Control<QTreeWidget>(d, IDC_DATABASE_FIELDS);
        // A QTreeWidget column without a title shows its number, 1, by default, so the page has to
        // blank the header text.
        EXPECT_EQ(pView->headerItem()->text(0), "");
    });
}

TEST_F(InformationPage, TheOptionsPageIsDisabled) {
    for (int nPage : {5}) {
        Show(nPage, [&](QDialog& d) {
            const auto lstControls = CurrentPageHost(d)->findChildren<QWidget*>();
            int nWithId = 0;
            for (QWidget* pControl : lstControls) {
                if (pControl->property(kControlIdProperty).isValid()) {
                    ++nWithId;
                    EXPECT_FALSE(pControl->isEnabled()) << nPage;
                }
            }
            // Without this count the test would also pass if no control carried an id, since the
            // loop would then check nothing.
            EXPECT_EQ(nWithId, 4) << nPage;
        });
    }
}

} // namespace
