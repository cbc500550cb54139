/*
 * Exercises ReportHistory with a real MineralIndex: the two slots that Show Last Report swaps, and
 * the longer trail that Back and Forward walk. ShowMineral, ShowLocalities and ShowLast put a
 * report on show, and ExpectOnShow then checks its text, title and entry together. A locality
 * search has no entry, which is what tells it from a mineral report. Tests that reload the index
 * reset the history's entry pointers first, then look entries up again by name.
 */
#include <gtest/gtest.h>

#include "FixtureDatabase.h"
#include "TempDir.h"
#include "database/MineralIndex.h"
#include "reports/ReportHistory.h"

namespace {

// Drives the history the way the report document does, with report texts standing for RTF.
class ReportHistoryTest : public ::testing::Test {
protected:
    ReportHistoryTest() : m_db(m_dir), m_cwd(m_dir.Path()) {
        m_db.AddMineral("Alpha", "/a\n");
        m_db.AddMineral("Beta", "/b\n");
        // Reload comes after both minerals are added, so that Find can return them. The two
        // pointers serve only until the next Reload; tests that reload call Find again.
        m_index.Reload(nullptr);
        m_pA = m_index.Find("Alpha");
        m_pB = m_index.Find("Beta");
    }

    void ShowMineral(const IndexEntry* entry) {
        // Record first and set the entry after, because recording compares the new entry with the
        // one still current. The other way round, Beta after Alpha would look like Beta shown
        // again and would overwrite Alpha's report instead of moving it to the previous slot.
        m_history.RecordMineralReport(*entry, "report " + std::string(entry->GetName()), m_index);
        m_history.SetCurrentEntry(entry);
    }
    void ShowLocalities(const std::string& text) {
        m_history.RecordLocalityReport(text, "search " + text, m_index);
        m_history.SetCurrentEntry(nullptr);
    }
    void ShowLast() {
        // A failed ASSERT leaves only this helper, not the test that called it, so here it keeps
        // the swap from running without a previous report.
        ASSERT_TRUE(m_history.CanShowLastReport());
        m_history.SwapWithPrevious(m_index);
    }
    void ExpectOnShow(const std::string& report, const std::string& title,
                      const IndexEntry* current) {
        EXPECT_EQ(m_history.UnpackCurReport(), report);
        EXPECT_EQ(m_history.GetCurTitle(), title);
        // The index is passed in because after ResetEntryPointers the history knows the current
        // entry only by name and has to look it up.
        EXPECT_EQ(m_history.GetCurrentEntry(m_index), current);
    }

    TempDir m_dir;
    FixtureDatabase m_db;
    ScopedCurrentDir m_cwd;
    MineralIndex m_index;
    ReportHistory m_history;
    const IndexEntry* m_pA = nullptr;
    const IndexEntry* m_pB = nullptr;
};

TEST_F(ReportHistoryTest, StartsEmptyAndOffersNoLastReportAfterTheFirst) {
    EXPECT_FALSE(m_history.CanShowLastReport());
    EXPECT_EQ(m_history.GetCurrentEntry(m_index), nullptr);
    ShowMineral(m_pA);
    EXPECT_FALSE(m_history.CanShowLastReport());
    ExpectOnShow("report Alpha", "Alpha", m_pA);
}

// After Alpha and Beta the slots are current Beta, previous Alpha. One swap gives Alpha and Beta,
// a second swap gives Beta and Alpha again, so two swaps change nothing.
TEST_F(ReportHistoryTest, ShowLastReportSwapsBackAndForth) {
    ShowMineral(m_pA);
    ShowMineral(m_pB);
    EXPECT_EQ(m_history.GetPrevTitle(), "Alpha");
    EXPECT_EQ(m_history.GetPrevEntry(), m_pA);
    ShowLast();
    ExpectOnShow("report Alpha", "Alpha", m_pA);
    EXPECT_EQ(m_history.GetPrevTitle(), "Beta");
    ShowLast();
    ExpectOnShow("report Beta", "Beta", m_pB);
    EXPECT_EQ(m_history.UnpackPrevReport(), "report Alpha");
}

TEST_F(ReportHistoryTest, SameMineralAgainReplacesOnlyTheCurrentSlot) {
    ShowMineral(m_pA);
    ShowMineral(m_pB);
    // Beta is already current, so its new text replaces the old one in place. A shift here would
    // push Alpha out and leave Beta in both slots.
    m_history.RecordMineralReport(*m_pB, "report Beta again", m_index);
    m_history.SetCurrentEntry(m_pB);
    ExpectOnShow("report Beta again", "Beta", m_pB);
    EXPECT_EQ(m_history.UnpackPrevReport(), "report Alpha");
    EXPECT_EQ(m_history.GetPrevEntry(), m_pA);
    ShowLast();
    ExpectOnShow("report Alpha", "Alpha", m_pA);
}

TEST_F(ReportHistoryTest, LocalitySearchClearsTheCurrentEntryAndGoingBackRestoresIt) {
    ShowMineral(m_pA);
    ShowLocalities("tsumeb");
    ExpectOnShow("search tsumeb", "tsumeb", nullptr);
    // The previous slot keeps an entry pointer beside the text and title. This is how going back
    // restores Alpha's entry, and why it is null once the search has moved into that slot.
    EXPECT_EQ(m_history.GetPrevEntry(), m_pA);
    ShowLast();
    ExpectOnShow("report Alpha", "Alpha", m_pA);
    EXPECT_EQ(m_history.GetPrevTitle(), "tsumeb");
    EXPECT_EQ(m_history.GetPrevEntry(), nullptr);
    ShowLast();
    ExpectOnShow("search tsumeb", "tsumeb", nullptr);
}

TEST_F(ReportHistoryTest, AMineralAfterASearchShiftsEvenWhenItWasShownBefore) {
    // The same-entry rule asks for the current entry, which a search has cleared.
    ShowMineral(m_pA);
    ShowLocalities("tsumeb");
    ShowMineral(m_pA);
    ExpectOnShow("report Alpha", "Alpha", m_pA);
    EXPECT_EQ(m_history.UnpackPrevReport(), "search tsumeb");
    EXPECT_EQ(m_history.GetPrevEntry(), nullptr);
}

// Searches are not compared by their text: with no current entry there is nothing to recognise as
// the same, so the second search shifts the first one into the previous slot.
TEST_F(ReportHistoryTest, TheSameSearchTwiceShiftsEachTime) {
    ShowLocalities("mine");
    ShowLocalities("mine");
    EXPECT_TRUE(m_history.CanShowLastReport());
    EXPECT_EQ(m_history.GetPrevTitle(), "mine");
    EXPECT_EQ(m_history.UnpackPrevReport(), "search mine");
}

TEST_F(ReportHistoryTest, CurrentEntryIsFoundByNameAfterAReload) {
    ShowMineral(m_pA);
    ShowMineral(m_pB);
    // Resetting drops both pointers before Reload makes them useless, but keeps the current
    // entry's name, from which GetCurrentEntry can find the entry in the reloaded index.
    m_history.ResetEntryPointers();
    EXPECT_EQ(m_history.GetPrevEntry(), nullptr);
    EXPECT_EQ(m_history.GetCurrentEntryName(), "Beta");
    m_index.Reload(nullptr);
    const IndexEntry* beta = m_index.Find("Beta");
    EXPECT_EQ(m_history.GetCurrentEntry(m_index), beta);
    // The current entry is still recognised as the same one after the reload.
    m_history.RecordMineralReport(*beta, "report Beta again", m_index);
    // Alpha still being previous shows that the new Beta text replaced the old one. Had the
    // reloaded entry been taken for another mineral, Beta's first report would be here.
    EXPECT_EQ(m_history.UnpackPrevReport(), "report Alpha");
}

TEST_F(ReportHistoryTest, ShowLastReportAfterAReloadFindsTheCurrentEntryByName) {
    ShowMineral(m_pA);
    ShowMineral(m_pB);
    m_history.ResetEntryPointers();
    m_index.Reload(nullptr);
    const IndexEntry* beta = m_index.Find("Beta");
    ShowLast();
    // The previous entry went with the reload, so Alpha's report comes back without a
    // current entry; Beta, found again by name, becomes the previous one.
    ExpectOnShow("report Alpha", "Alpha", nullptr);
    EXPECT_EQ(m_history.GetPrevEntry(), beta);
    // The second swap takes Beta from the previous slot with the pointer found just before, so its
    // entry comes back in full.
    ShowLast();
    ExpectOnShow("report Beta", "Beta", beta);
}

TEST_F(ReportHistoryTest, SetCurrentEntryWithNoneClearsTheName) {
    m_history.SetCurrentEntry(m_pA);
    EXPECT_EQ(m_history.GetCurrentEntryName(), "Alpha");
    m_history.SetCurrentEntry(nullptr);
    EXPECT_EQ(m_history.GetCurrentEntryName(), "");
    EXPECT_EQ(m_history.GetCurrentEntry(m_index), nullptr);
}

} // namespace

namespace {

// Back and Forward over every report shown, beside the two-slot swap.
TEST_F(ReportHistoryTest, BackAndForwardWalkEveryReportAndANewOneDropsThoseAhead) {
    // The trail is now Alpha, and grows to Alpha, Muzo, Beta with Beta on show; the steps below
    // move along these three.
    ShowMineral(m_pA);
    ShowLocalities("Muzo");
    ShowMineral(m_pB);
    ShowMineral(m_pB); // the same report again is not a second step
    EXPECT_EQ(m_history.Trail().Size(), 3u);
    EXPECT_EQ(*m_history.TitleBack(), "Muzo");
    EXPECT_EQ(m_history.TitleForward(), nullptr);
    EXPECT_FALSE(m_history.StepForward(m_index));

    ASSERT_TRUE(m_history.StepBack(m_index));
    ExpectOnShow("search Muzo", "Muzo", nullptr);
    ASSERT_TRUE(m_history.StepBack(m_index));
    ExpectOnShow("report Alpha", "Alpha", m_pA);
    // Any report shown becomes Show Last Report's previous one, as a new report would.
    EXPECT_EQ(m_history.GetPrevTitle(), "Muzo");
    EXPECT_FALSE(m_history.StepBack(m_index));
    // Stepping from Alpha to Muzo makes Alpha the previous report, which is why the swap further
    // down brings Alpha back.
    ASSERT_TRUE(m_history.StepForward(m_index));
    ExpectOnShow("search Muzo", "Muzo", nullptr);

    // Show Last Report swaps and is itself a step on the trail; the report ahead goes.
    ShowLast();
    ExpectOnShow("report Alpha", "Alpha", m_pA);
    // The size is three again, but the content has changed: Beta was dropped and the swap added
    // Alpha, so the trail reads Alpha, Muzo, Alpha.
    EXPECT_EQ(m_history.Trail().Size(), 3u);
    EXPECT_EQ(m_history.TitleForward(), nullptr);
    EXPECT_EQ(*m_history.TitleBack(), "Muzo");

    // Positions count from 0 at the oldest report. Both ends of this trail show Alpha, so it is
    // the position and not the content that decides whether a step is made.
    ASSERT_TRUE(m_history.StepTo(0, m_index));
    ExpectOnShow("report Alpha", "Alpha", m_pA);
    EXPECT_FALSE(m_history.StepTo(0, m_index)); // already on show
    // Position 7 lies past the three items, so the step is refused.
    EXPECT_FALSE(m_history.StepTo(7, m_index));
}

TEST_F(ReportHistoryTest, TheTrailKeepsTheLastHundredReports) {
    // The searches run from place 0 to place 104. The five oldest fall off the front, leaving
    // place 5 at position 0 and the report on show at the last position.
    for (int i = 0; i < 105; ++i) {
        ShowLocalities("place " + std::to_string(i));
    }
    const ReportTrail& trail = m_history.Trail();
    ASSERT_EQ(trail.Size(), ReportTrail::s_nMaxItems);
    EXPECT_EQ(trail.At(0).m_strTitle, "place 5");
    EXPECT_EQ(trail.Position(), ReportTrail::s_nMaxItems - 1);
}

// After a reload of the index the trail finds its entries again by name.
TEST_F(ReportHistoryTest, StepsFindTheirEntryByNameAfterAReload) {
    ShowMineral(m_pA);
    ShowMineral(m_pB);
    m_history.ResetEntryPointers();
    m_index.Reload(nullptr);
    // Unlike the previous slot, which loses its entry in a reload, a trail item can be matched to
    // the new index, so Alpha comes back with its entry.
    ASSERT_TRUE(m_history.StepBack(m_index));
    EXPECT_EQ(m_history.GetCurrentEntry(m_index), m_index.Find("Alpha"));
}

} // namespace
