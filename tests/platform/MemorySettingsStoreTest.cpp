/*
 * Checks that the in-memory store returns each value by the kind it was written as, gives the
 * fallback for a missing integer, and remembers the order of writes.
 */
#include "platform/MemorySettingsStore.h"

#include <gtest/gtest.h>

namespace {

TEST(MemorySettingsStore, ReadsBackWhatWasWrittenByKind) {
    MemorySettingsStore store;
    EXPECT_EQ(store.GetInt("Options", "WordSel", 7), 7);
    store.WriteInt("Options", "WordSel", 0);
    store.WriteBinary("Options", "FrameRect", {1, 2, 3});
    store.WriteString("Tip", "TimeStamp", "Mon");
    EXPECT_EQ(store.GetInt("Options", "WordSel", 7), 0);
    EXPECT_EQ(store.ReadBinary("Options", "FrameRect")->size(), 3u);
    EXPECT_EQ(store.ReadString("Tip", "TimeStamp"), "Mon");
    EXPECT_FALSE(store.ReadInt("Tip", "TimeStamp").has_value()); // a string is no integer
    store.WriteInt("Options", "WordSel", 1);
    // WordSel was written twice but is listed once, in the place of its first write.
    const std::vector<std::string> order = {"Options/WordSel", "Options/FrameRect",
                                            "Tip/TimeStamp"};
    EXPECT_EQ(store.WriteOrder(), order);
}

} // namespace
