#include "database/LocalityName.h"

#include <algorithm>
#include <cstring>

std::string ReverseLocalityName(std::string_view name) {
    std::string out;
    AppendReversedLocalityName(out, name);
    return out;
}

void AppendReversedLocalityName(std::string& out, std::string_view name) {
    std::string_view work = name;
    if (!work.empty() && work.back() == ' ') {
        work.remove_suffix(1);
    }
    // Written through a pointer into room for the worst case: a comma with nothing after it
    // turns one character into two. Twice the size is room enough and cheaper to make than
    // counting the commas; when the string lacks that room anyway, it gets just what it needs.
    const size_t start = out.size();
    size_t room = 2 * work.size();
    if (out.capacity() - start < room) {
        room = work.size() + static_cast<size_t>(std::count(work.begin(), work.end(), ','));
    }
    out.resize(start + room);
    char* p = out.data() + start;
    const char* const text = work.data();
    // From the last character back to the second: a comma in first place is no separator.
    size_t end = work.size();
    while (end > 1) {
        const void* found = memrchr(text + 1, ',', end - 1);
        if (found == nullptr) {
            break;
        }
        const size_t comma = static_cast<size_t>(static_cast<const char*>(found) - text);
        // The character after the comma is skipped whatever it is.
        if (comma + 2 < end) {
            std::memcpy(p, text + comma + 2, end - comma - 2);
            p += end - comma - 2;
        }
        *p++ = ',';
        *p++ = ' ';
        end = comma;
    }
    if (end > 0) {
        std::memcpy(p, text, end);
        p += end;
    }
    out.resize(static_cast<size_t>(p - out.data()));
}
