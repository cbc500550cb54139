/*
 * Drives the tip dialog through its two entry points, the start-up one and the menu command, over
 * a tips file written to a temporary current folder. A scripted runner stands in for the modal
 * loop: each showing runs the script set last, which reads the controls and closes the dialog. The
 * reading position, the file's time stamp and the start-up choice pass from one showing to the
 * next through the in-memory settings store, so the order of showings within a test matters.
 * Messages are recorded and compared instead of being displayed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "GuiTestApplication.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "app/CTipOfDayDialog.h"
#include "platform/MemorySettingsStore.h"
#include "resourceids/ResourceIds.h"
#include "sheet/ControlIds.h"
#include "sheet/DialogRunner.h"
#include "sheet/UserMessages.h"

namespace {

constexpr const char* kSection = CTipOfDayDialog::kSection;

class TipOfDay : public ::testing::Test {
protected:
    TipOfDay() : m_cwd(m_dir.Path()) { EnsureApplication(); }

    void WriteTips(std::string_view bytes) { m_dir.WriteFile(CTipOfDayDialog::kFileName, bytes); }

    // The tip one showing of the command presents, the dialog closed with Esc.
    QString NextShowing() {
        QString strShown;
        // The script stays in the runner after this returns and refers to the local string, so a
        // test that later shows the dialog directly must set its own script first.
        m_runner.m_script = [&](QDialog& d) {
            strShown = TipText(d);
            QTest::keyClick(&d, Qt::Key_Escape);
        };
        ShowTipOfTheDay(m_store, m_messages, m_runner);
        return strShown;
    }

    static QString TipText(QDialog& d) { return FindControl<QLabel>(&d, IDC_TIP_STRING)->text(); }
    static QCheckBox* StartUpBox(QDialog& d) { return FindControl<QCheckBox>(&d, IDC_TIP_STARTUP); }
    static QPushButton* NextTip(QDialog& d) { return FindControl<QPushButton>(&d, IDC_NEXT_TIP); }

    TempDir m_dir;
    // Declared after m_dir because it is built from that folder's path; being destroyed first, it
    // lets go of the folder before m_dir does.
    ScopedCurrentDir m_cwd;
    MemorySettingsStore m_store;
    RecordingMessages m_messages;
    ScriptedRunner m_runner;
};

// The skipped lines take 46, 18, 15 and 1 bytes, so "First tip" starts at offset 80 and "Second
// tip" at 90. The text mixes both line endings and leaves the last tip without one.
constexpr const char* kTips = "; comments and indented lines are never shown\n"
                              " an indented line\n"
                              "\tA tabbed line\n"
                              "\n"
                              "First tip\n"
                              "Second tip\r\n"
                              "\r\n"
                              ";Not a tip\n"
                              "Third tip";

TEST_F(TipOfDay, TheFirstStartShowsTheFirstTipWithTheBoxTicked) {
    WriteTips(kTips);
    m_runner.m_script = [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Orvane32 - Tip of the Day");
        EXPECT_EQ(TipText(d), "First tip");
        EXPECT_TRUE(StartUpBox(d)->isChecked());
        EXPECT_TRUE(NextTip(d)->isEnabled());
        d.accept();
    };
    EXPECT_TRUE(ShowTipAtStartup(m_store, m_messages, m_runner));
    // The stored value is the reverse of the box: 0 means tips are shown at start-up, 1 means they
    // are not.
    EXPECT_EQ(m_store.GetInt(kSection, "StartUp", -1), 0);
    EXPECT_EQ(m_store.ReadString(kSection, "TimeStamp"),
              CTipOfDayDialog::FileTimeStamp(CTipOfDayDialog::kFileName));
    // The stored position is the byte after the tip just shown, here 90, so the next showing
    // starts reading at the second tip.
    EXPECT_EQ(m_store.GetInt(kSection, "FilePos", -1),
              static_cast<int>(std::string_view(kTips).find("Second")));
    EXPECT_TRUE(m_messages.Texts().empty());
}

TEST_F(TipOfDay, EachShowingAndEachNextTipMovesOnAndWrapsAfterTheLast) {
    WriteTips(kTips);
    EXPECT_EQ(NextShowing(), "First tip");
    EXPECT_EQ(NextShowing(), "Second tip");
    m_runner.m_script = [&](QDialog& d) {
        EXPECT_EQ(TipText(d), "Third tip");
        NextTip(d)->click();
        EXPECT_EQ(TipText(d), "First tip");
        NextTip(d)->click();
        EXPECT_EQ(TipText(d), "Second tip");
        d.reject();
    };
    ShowTipOfTheDay(m_store, m_messages, m_runner);
    EXPECT_EQ(NextShowing(), "Third tip");
}

TEST_F(TipOfDay, CloseWithTheBoxClearedSwitchesTipsOffAtStartUp) {
    WriteTips(kTips);
    m_runner.m_script = [&](QDialog& d) {
        StartUpBox(d)->setChecked(false);
        QTest::keyClick(&d, Qt::Key_Return); // Close is the default button
    };
    ShowTipAtStartup(m_store, m_messages, m_runner);
    EXPECT_EQ(m_store.GetInt(kSection, "StartUp", -1), 1);

    // At the next start nothing is shown, but the reading still moves on by one tip.
    m_runner.m_nRuns = 0;
    // This start passes over "Second tip" without showing it, which is why the menu command below
    // comes up with "Third tip".
    EXPECT_FALSE(ShowTipAtStartup(m_store, m_messages, m_runner));
    EXPECT_EQ(m_runner.m_nRuns, 0);
    m_runner.m_script = [&](QDialog& d) {
        EXPECT_FALSE(StartUpBox(d)->isChecked());
        EXPECT_EQ(TipText(d), "Third tip");
        d.reject();
    };
    ShowTipOfTheDay(m_store, m_messages, m_runner);
}

TEST_F(TipOfDay, EscStoresNothingAboutStartUp) {
    WriteTips(kTips);
    m_runner.m_script = [&](QDialog& d) {
        StartUpBox(d)->setChecked(false);
        QTest::keyClick(&d, Qt::Key_Escape);
    };
    ShowTipAtStartup(m_store, m_messages, m_runner);
    EXPECT_FALSE(m_store.Contains(kSection, "StartUp"));
}

TEST_F(TipOfDay, ANewTimeStampStartsFromTheTopAndTheSameOneKeepsThePosition) {
    WriteTips(kTips);
    const int nSecond = static_cast<int>(std::string_view(kTips).find("Second"));
    m_store.WriteInt(kSection, "FilePos", nSecond);

    m_store.WriteString(kSection, "TimeStamp", "Thu Jan  1 00:00:00 1970");
    EXPECT_EQ(NextShowing(), "First tip");

    // The showing above stored the file's real stamp, so only the position needs setting again;
    // now the stamps agree and offset 90 is used.
    m_store.WriteInt(kSection, "FilePos", nSecond);
    EXPECT_EQ(NextShowing(), "Second tip");
}

TEST_F(TipOfDay, AMissingFileSaysSoAndLeavesThePositionAlone) {
    m_runner.m_script = [&](QDialog& d) {
        EXPECT_EQ(TipText(d), "Tips file does not exist in the prescribed directory");
        EXPECT_FALSE(NextTip(d)->isEnabled());
        d.reject();
    };
    ShowTipOfTheDay(m_store, m_messages, m_runner);
    EXPECT_FALSE(m_store.Contains(kSection, "FilePos"));
    EXPECT_FALSE(m_store.Contains(kSection, "TimeStamp"));
}

TEST_F(TipOfDay, FilesWithoutTipsEndTheReading) {
    for (const char* szFile : {"", "; only a comment\n\n \tindented\n"}) {
        WriteTips(szFile);
        EXPECT_EQ(NextShowing(), CTipOfDayDialog::kNoTipsText) << '"' << szFile << '"';
    }
}

TEST_F(TipOfDay, AFailedMoveToTheStoredPositionIsReported) {
    WriteTips(kTips);
    // The stamp must match the file's, or the reading would start from the top and the bad
    // position would never be tried.
    m_store.WriteString(kSection, "TimeStamp",
                        CTipOfDayDialog::FileTimeStamp(CTipOfDayDialog::kFileName));
    m_store.WriteInt(kSection, "FilePos", -5);
    EXPECT_EQ(NextShowing(), "");
    EXPECT_EQ(m_messages.Texts(), std::vector<QString>{"Trouble reading the tips file"});
}

TEST_F(TipOfDay, ALongLineGoesOnAsALineOfItsOwn) {
    // A read takes at most 999 characters. The rest begins with "b", not a blank, so it counts as
    // a tip, while the line " skipped" is passed over.
    const std::string strLong = std::string(999, 'a') + "b rest\n";
    WriteTips(strLong + " skipped\nLast\n");
    EXPECT_EQ(NextShowing(), QString(999, u'a'));
    EXPECT_EQ(NextShowing(), "b rest");
    EXPECT_EQ(NextShowing(), "Last");
}

TEST_F(TipOfDay, TipsInEitherEncodingAreShown) {
    // The same word twice, first with the two-byte UTF-8 form of its second letter, then with the
    // single byte FC. The literals are split because the "b" that follows would otherwise be read
    // as another hex digit of the escape.
    WriteTips("H\xC3\xBC"
              "bnerite\nH\xFC"
              "bnerite\n");
    EXPECT_EQ(NextShowing(), QString::fromUtf8("H\xC3\xBC"
                                               "bnerite"));
    EXPECT_EQ(NextShowing(), QString::fromUtf8("H\xC3\xBC"
                                               "bnerite"));
}

TEST_F(TipOfDay, TheTimeStampHasTheFixedDateAndTimeForm) {
    WriteTips(kTips);
    const QString strStamp =
        QString::fromStdString(CTipOfDayDialog::FileTimeStamp(CTipOfDayDialog::kFileName));
    // The day of the month is padded with a blank, not a zero, as in "Jan  1".
    EXPECT_TRUE(QRegularExpression(
                    "^(Mon|Tue|Wed|Thu|Fri|Sat|Sun) [A-Z][a-z]{2} [ 1-3][0-9] \\d\\d:\\d\\d:\\d\\d "
                    "\\d{4}$")
                    .match(strStamp)
                    .hasMatch())
        << strStamp.toStdString();
    EXPECT_EQ(CTipOfDayDialog::FileTimeStamp("no such file"), "");
}

TEST_F(TipOfDay, CloseHasTheFocusAndTabGoesToTheBoxThenNextTip) {
    WriteTips(kTips);
    m_runner.m_script = [&](QDialog& d) {
        // Qt reports a focus widget only while one of the program's windows is active, so the wait
        // has to come before the focus is read.
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        QWidget* pFocus = QApplication::focusWidget();
        ASSERT_NE(pFocus, nullptr);
        auto* pClose = qobject_cast<QPushButton*>(pFocus);
        ASSERT_NE(pClose, nullptr) << pFocus->metaObject()->className();
        EXPECT_EQ(pClose->text(), "&Close");
        QTest::keyClick(pFocus, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), StartUpBox(d));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), NextTip(d));
        d.reject();
    };
    ShowTipOfTheDay(m_store, m_messages, m_runner);
}

} // namespace
