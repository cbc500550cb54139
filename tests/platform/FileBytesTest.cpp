#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>

#include "platform/FileBytes.h"

namespace {

// The bytes go with a move; what is left behind is an empty buffer that can be filled again,
// not one that still claims the bytes and the room it gave away.
TEST(FileBytesTest, AMovedFromBufferIsEmptyAndCanBeFilledAgain) {
    for (const bool bAssign : {false, true}) {
        FileBytes source;
        source.Assign("quartz");
        const char* const data = source.Data();
        FileBytes target;
        if (bAssign) {
            target.Assign("x");
            target = std::move(source);
        } else {
            FileBytes moved(std::move(source));
            target = std::move(moved);
        }
        EXPECT_EQ(target.View(), "quartz") << bAssign;
        EXPECT_EQ(target.Data(), data) << bAssign;
        EXPECT_EQ(source.Size(), 0u) << bAssign;
        EXPECT_TRUE(source.View().empty()) << bAssign;
        std::istringstream in("rutile");
        EXPECT_EQ(source.AppendFrom(in, 6), 6u) << bAssign;
        EXPECT_EQ(source.View(), "rutile") << bAssign;
    }
}

} // namespace
