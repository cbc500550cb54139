/*
 * Tests the message box with an icon and a row of buttons on two levels. The layout cases pass
 * ready measurements to LayOutChoiceBox and compare plain rectangles. The box tests go through
 * RunScripted, which passes ChoiceBox a run function; a script then looks at the dialog and ends
 * it by click or key, and the returned index is checked. Further tests read the icon from the
 * style, follow help requests to a recording callback and cut help topics out of a page.
 */
#include "DocFixture.h"

#include "docview/CChoiceBox.h"
#include "docview/ChoiceBoxLayout.h"
#include "docview/HelpTopics.h"

#include "ScriptedRunner.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

// In expected, m_rcIcon stays empty, because the test compares the icon with one fixed rectangle
// for all cases.
struct LayoutCase {
    const char* name;
    ChoiceBoxMetrics metrics;
    int wrappedHeight; // what the message measures when wrapped, -1: must not wrap
    ChoiceBoxLayout expected;
};

// Listings name a case by its name.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

// Icon 32 x 32 (margin 16), "XXX" 21 wide, line height 16 (buttons 28 high), screen 1024 wide
// (limit 640).
ChoiceBoxMetrics Metrics(int caption, int textWidth, int textHeight, std::vector<int> buttons) {
    // A button is as wide as its text plus twice the 21: a text of 40 gives 82, one of 100 gives
    // 142.
    return {16, 21, caption, textWidth, textHeight, std::move(buttons), 32, 32, 1024};
}

class ChoiceBoxLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ChoiceBoxLayoutTest, PlacesIconTextAndTheButtonRow) {
    const LayoutCase& c = GetParam();
    bool wrapped = false;
    const ChoiceBoxLayout layout = LayOutChoiceBox(c.metrics, [&](int) {
        // Called only when the message has to wrap. The width passed in is ignored here; a wrong
        // one shows up in m_rcText.
        wrapped = true;
        return c.wrappedHeight;
    });
    // With -1 in the case the flag must still be false, so a needless wrap fails here even if the
    // rectangles agree.
    EXPECT_EQ(wrapped, c.wrappedHeight >= 0);
    EXPECT_EQ(layout.m_nWidth, c.expected.m_nWidth);
    EXPECT_EQ(layout.m_nHeight, c.expected.m_nHeight);
    EXPECT_EQ(layout.m_rcIcon, (ChoiceBoxRect{16, 16, 32, 32}));
    EXPECT_EQ(layout.m_rcText, c.expected.m_rcText);
    EXPECT_EQ(layout.m_lstButtons, c.expected.m_lstButtons);
}

// The buttons are centred in the final width and start one margin below the taller of icon and
// text: 16 + 32 + 16 = 64, or 80 when the text is 48 high. In the first case two buttons and a gap
// take 82 + 16 + 82 = 180, so they start at (280 - 180) / 2 = 50 and 50 + 82 + 16 = 148.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChoiceBoxLayoutTest,
    ::testing::Values(
        // The message row decides: 200 + 32 + 48 = 280; buttons 3 x 16 + 2 x (40 + 42) = 212.
        LayoutCase{
            "MessageRowIsWidest",
            Metrics(50, 200, 16, {40, 40}),
            -1,
            {280, 3 * 16 + 32 + 28, {}, {64, 16, 200, 16}, {{50, 64, 82, 28}, {148, 64, 82, 28}}}},
        // Four buttons of 100: 5 x 16 + 4 x 142 = 648 is wider than the message row.
        LayoutCase{
            "ButtonRowIsWidest",
            Metrics(50, 100, 16, {100, 100, 100, 100}),
            -1,
            {648,
             108,
             {},
             {64, 16, 100, 16},
             {{16, 64, 142, 28}, {174, 64, 142, 28}, {332, 64, 142, 28}, {490, 64, 142, 28}}}},
        // A caption of 400 widens the box beyond message and buttons.
        LayoutCase{"LongCaptionWidens",
                   Metrics(400, 100, 16, {40}),
                   -1,
                   {400, 108, {}, {64, 16, 100, 16}, {{159, 64, 82, 28}}}},
        // A message of 900 is held to 640 and wrapped within 640 - 48 - 32 = 560, to 48 high.
        LayoutCase{"WideMessageWrapsAtFiveEighths",
                   Metrics(50, 900, 16, {40}),
                   48,
                   {640, 3 * 16 + 48 + 28, {}, {64, 16, 560, 48}, {{279, 80, 82, 28}}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

// Runs a box through a scripted runner and gives back the index it returned.
int RunScripted(const QString& buttons, int defaultIndex, int cancelIndex, HelpPair* help,
                std::function<void(CChoiceBox&)> script) {
    ScriptedRunner runner;
    // The runner knows only QDialog; the cast relies on ChoiceBox handing its own CChoiceBox to
    // the run function.
    runner.m_script = [&](QDialog& dialog) { script(static_cast<CChoiceBox&>(dialog)); };
    return ChoiceBox(QStringLiteral("Save Quartz as"), QStringLiteral("Orvane32"), buttons,
                     CChoiceBox::kIconQuestion, defaultIndex, cancelIndex, help, nullptr,
                     [&runner](QDialog& dialog) { return runner.Run(dialog); });
}

// One label per line; a button's index is its line counted from 0, so Cancel is 3.
const QString kFourButtons =
    QStringLiteral("&Word 6.0 Document\n&Rich Text Document\n&Text Document\nCancel");

TEST(CChoiceBox, FourButtonsInOneCentredRowWithTheDefaultFocusedAndEscapeCancelling) {
    EnsureApplication();
    const int result = RunScripted(kFourButtons, 0, 3, nullptr, [](CChoiceBox& box) {
        // A failed ASSERT in a script returns from the lambda only; the test goes on after
        // RunScripted.
        ASSERT_NE(box.Button(3), nullptr);
        EXPECT_EQ(box.Button(4), nullptr);
        EXPECT_EQ(box.Button(0)->text(), "&Word 6.0 Document");
        EXPECT_EQ(box.Button(3)->text(), "Cancel");
        const int top = box.Button(0)->y();
        for (int i = 1; i < 4; ++i) {
            EXPECT_EQ(box.Button(i)->y(), top);
            EXPECT_GT(box.Button(i)->x(), box.Button(i - 1)->x() + box.Button(i - 1)->width());
        }
        const int left = box.Button(0)->x();
        const int right = box.width() - (box.Button(3)->x() + box.Button(3)->width());
        // An odd number of spare pixels cannot be halved, so the two sides may differ by one, as
        // 50 and 51 do for 101.
        EXPECT_LE(std::abs(left - right), 1);
        EXPECT_TRUE(box.Button(0)->isDefault());
        EXPECT_EQ(box.focusWidget(), box.Button(0));
        EXPECT_EQ(box.IconKind(), 2);
        EXPECT_EQ(box.windowTitle(), "Orvane32");
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    EXPECT_EQ(result, 3);
}

TEST(CChoiceBox, AButtonEndsTheBoxWithItsIndexAndAnAmpersandInTheTextShowsAsItself) {
    EnsureApplication();
    // The default is button 1 but button 0 is clicked, so the result 0 can only come from the
    // click.
    EXPECT_EQ(RunScripted(QStringLiteral("&Save\nSave &As...\nCancel"), 1, 2, nullptr,
                          [](CChoiceBox& box) {
                              EXPECT_TRUE(box.Button(1)->isDefault());
                              EXPECT_EQ(box.TextLabel()->textFormat(), Qt::PlainText);
                              box.Button(0)->click();
                          }),
              0);
    // Without a cancel button Escape does nothing.
    EXPECT_EQ(RunScripted(QStringLiteral("&Yes\n&No"), 0, -1, nullptr,
                          [](CChoiceBox& box) {
                              // The cancel index is -1, so the box must survive the key and still
                              // needs the click below to end.
                              QTest::keyClick(&box, Qt::Key_Escape);
                              EXPECT_TRUE(box.isVisible());
                              box.Button(1)->click();
                          }),
              1);
    // No buttons: nothing is shown.
    EXPECT_EQ(RunScripted(QString(), 0, -1, nullptr, [](CChoiceBox&) { ADD_FAILURE(); }), 0);
    // Without buttons the result is the cancel index, 2 here; the call above has none and gives 0.
    EXPECT_EQ(RunScripted(QString(), 0, 2, nullptr, [](CChoiceBox&) { ADD_FAILURE(); }), 2);
}

TEST(CChoiceBox, IconComesFromTheStyleWordsIconField) {
    EnsureApplication();
    // Only the second hex digit counts: 0x24 gives 2 just as 0x20 does, and 0x50, past the last
    // icon, gives 0 like no icon at all.
    const std::vector<std::pair<unsigned, int>> cases = {{0x00, 0}, {0x10, 1}, {0x20, 2}, {0x30, 3},
                                                         {0x40, 4}, {0x50, 0}, {0x24, 2}};
    for (const auto& [style, kind] : cases) {
        CChoiceBox box(QStringLiteral("text"), QStringLiteral("caption"), QStringLiteral("OK"),
                       style, nullptr, nullptr);
        EXPECT_EQ(box.IconKind(), kind) << "style " << style;
        EXPECT_EQ(box.IconLabel()->pixmap().isNull(), kind == 0) << "style " << style;
    }
}

TEST(CChoiceBox, AHelpTableGivesEachButtonItsTopicAndTheQuestionButton) {
    EnsureApplication();
    // One pair per button in order, control id first and topic second, then a pair that must stay
    // untouched. The box fills in the ids; the topic 0 of the fourth button means it has none.
    HelpPair help[5] = {{0, 1017}, {0, 1009}, {0, 1008}, {0, 0}, {0, 0}};
    std::vector<uint32_t> shown;
    RunScripted(kFourButtons, 0, 3, help, [&](CChoiceBox& box) {
        box.SetTopicShower([&](uint32_t context, const QPoint&) { shown.push_back(context); });
        EXPECT_TRUE(box.HasContextHelpButton());
        // F1 on the focused button, then a right click on another, then on the one without.
        QTest::keyClick(box.Button(0), Qt::Key_F1);
        // The event goes to the box and not to the button, so the box has to find the button from
        // the position.
        QContextMenuEvent click(QContextMenuEvent::Mouse, box.Button(2)->geometry().center(),
                                box.mapToGlobal(box.Button(2)->geometry().center()));
        QApplication::sendEvent(&box, &click);
        QContextMenuEvent none(QContextMenuEvent::Mouse, box.Button(3)->geometry().center(),
                               box.mapToGlobal(box.Button(3)->geometry().center()));
        QApplication::sendEvent(&box, &none);
        box.Button(1)->click();
    });
    // 1017 comes from F1 on button 0 and 1008 from the right click on button 2; the click on
    // button 3 adds nothing.
    EXPECT_EQ(shown, (std::vector<uint32_t>{1017, 1008}));
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(help[i].m_nControlId, 10 + i);
    }
    EXPECT_EQ(help[4].m_nControlId, 0u);

    RunScripted(kFourButtons, 0, 3, nullptr, [&](CChoiceBox& box) {
        EXPECT_FALSE(box.HasContextHelpButton());
        box.SetTopicShower([&](uint32_t context, const QPoint&) { shown.push_back(context); });
        QTest::keyClick(box.Button(0), Qt::Key_F1);
        box.Button(0)->click();
    });
    // Still the two topics of the first run, as F1 without a help table shows nothing.
    EXPECT_EQ(shown.size(), 2u);
}

TEST(HelpTopics, ATopicIsTheBlockOfItsContext) {
    const QString page =
        QStringLiteral("<p>x</p><div class=\"topic\" id=\"hid1017\">\n<p>Word</p>\n</div>"
                       "<div class=\"topic\" id=\"hid1009\"><p>Rich</p></div>");
    // The line breaks just inside the block are trimmed off.
    EXPECT_EQ(HelpTopicFromPage(page, 1017), "<p>Word</p>");
    EXPECT_EQ(HelpTopicFromPage(page, 1009), "<p>Rich</p>");
    EXPECT_EQ(HelpTopicFromPage(page, 1008), "");
    // 101 is the beginning of 1017, so this fails if ids are compared by prefix.
    EXPECT_EQ(HelpTopicFromPage(page, 101), "");
}

} // namespace
