#include <gtest/gtest.h>

#include "platform/LargeBlocks.h"

#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

#if defined(__GLIBC__)
// Kept where the compiler must assume they are read, so no block is optimised away.
void* volatile g_pSink = nullptr;

size_t MappedBytes() {
    return mallinfo2().hblkhd;
}

void* TouchedBlock(size_t size) {
    void* block = std::malloc(size);
    std::memset(block, 1, size);
    g_pSink = block;
    return block;
}

// A block smaller than one freed before it still comes from the system, and goes back when
// freed, where the allocator's moving bound would have put it in its heap.
TEST(LargeBlocksTest, ABlockAfterALargerFreedOneIsMappedAndGivenBack) {
    KeepLargeBlocksMapped();
    const size_t before = MappedBytes();
    void* large = TouchedBlock(size_t{4} << 20);
    if (MappedBytes() < before + (size_t{4} << 20)) {
        GTEST_SKIP() << "another allocator stands in for glibc's here";
    }
    std::free(large);
    void* smaller = TouchedBlock(size_t{1} << 20);
    EXPECT_GE(MappedBytes(), before + (size_t{1} << 20));
    std::free(smaller);
    EXPECT_EQ(MappedBytes(), before);
}
#endif

} // namespace
