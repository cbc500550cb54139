/*
 * Rounds begin up and end down to page boundaries, so bytes sharing a page with something outside
 * the range are kept. With 4096-byte pages, addresses 4196 to 13000 release 8192 to 12288.
 */
#include "platform/PageRelease.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

char* ReleaseWholePages(char* begin, char* end) {
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) & ~(page - 1);
    const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(end) & ~(page - 1);
    if (last <= first) {
        return begin;
    }
    // Only a hint: where it is refused the pages just stay.
    ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
    return reinterpret_cast<char*>(last);
}
