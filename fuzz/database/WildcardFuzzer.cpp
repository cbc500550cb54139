// MatchWildcard on an arbitrary pattern and text (split at the first NUL byte).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "database/Wildcard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    const std::string_view pattern = input.substr(0, split);
    const std::string_view text =
        split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
    const bool match = MatchWildcard(text, pattern);
    if (!MatchWildcard(text, "*")) {
        __builtin_trap();
    }
    // A pattern without wildcards matches itself, and a text matches only patterns of
    // literal length it could fill.
    if (pattern.find_first_of("*?") == std::string_view::npos) {
        if (!MatchWildcard(pattern, pattern) || (match && text.size() != pattern.size())) {
            __builtin_trap();
        }
    }
    return 0;
}
