/*
 * Checks that ReleaseWholePages gives back just the pages lying wholly inside a byte range and
 * returns where the remaining bytes begin. Each case maps fresh memory, so no case sees pages
 * released by another.
 */
#include <gtest/gtest.h>

#include "platform/PageRelease.h"

#include <sys/mman.h>
#include <unistd.h>

#include <string>

namespace {

// Four pages of ones: what is given back reads as zeros, the rest keeps its bytes.
TEST(PageReleaseTest, GivesBackOnlyTheWholePagesInside) {
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    const struct {
        const char* name;
        size_t begin, end;
        // From byte 1 to one byte before the end of four pages, pages 1 and 2 are whole, hence 1
        // to 3 with the end excluded. The range from 10 to page + 10 crosses a boundary but holds
        // no whole page.
        size_t releasedFrom, releasedTo; // in pages
    } cases[] = {
        {"ragged ends", 1, 4 * page - 1, 1, 3},
        {"whole pages", page, 3 * page, 1, 3},
        {"less than a page", 10, page + 10, 0, 0},
        {"empty", 2 * page, 2 * page, 0, 0},
    };
    for (const auto& c : cases) {
        void* mapped =
            ::mmap(nullptr, 4 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(mapped, MAP_FAILED);
        char* buffer = static_cast<char*>(mapped);
        std::fill(buffer, buffer + 4 * page, '\1');
        char* next = ReleaseWholePages(buffer + c.begin, buffer + c.end);
        // When nothing is released, the start of the range comes back unchanged.
        EXPECT_EQ(next,
                  c.releasedTo > c.releasedFrom ? buffer + c.releasedTo * page : buffer + c.begin)
            << c.name;
        for (size_t i = 0; i < 4 * page; ++i) {
            const bool released = i >= c.releasedFrom * page && i < c.releasedTo * page;
            if (buffer[i] != (released ? '\0' : '\1')) {
                ADD_FAILURE() << c.name << ": byte " << i;
                break;
            }
        }
        ::munmap(mapped, 4 * page);
    }
}

} // namespace
