/*
 * Checks which stored byte strings DecodeBarLayout accepts and what it reads from them, using
 * EncodeBarLayout to make the current form. The fields are compared for readable cases alone, as
 * the test expects nothing of the output after a refusal.
 */
#include "frame/BarLayout.h"

#include <gtest/gtest.h>

TEST(BarLayoutTest, StoredFormsReadBack) {
    struct Case {
        const char* name;
        QByteArray bytes;
        bool readable;
        BarLayout expected;
    };
    // The length is given because the leading zero byte would end a C string at once: 4 bytes and
    // 13 characters make 17.
    const QByteArray state("\x00\x00\x00\xff window state", 17);
    const Case cases[] = {
        {"ours, status bar hidden", EncodeBarLayout({state, false}), true, {state, false}},
        {"ours, status bar shown", EncodeBarLayout({state, true}), true, {state, true}},
        {"the window's state alone, as stored before", state, true, {state, true}},
        {"a later version", QByteArray("O32B\x02\x01", 6) + state, false, {}},
        {"cut short", QByteArray("O32B\x01", 5), false, {}},
        {"nothing", QByteArray(), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BarLayout layout;
        ASSERT_EQ(DecodeBarLayout(c.bytes, layout), c.readable);
        if (c.readable) {
            EXPECT_EQ(layout.m_windowState, c.expected.m_windowState);
            EXPECT_EQ(layout.m_bStatusBar, c.expected.m_bStatusBar);
        }
    }
}
