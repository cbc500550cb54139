/*
 * Strips both ends by locating the first and last characters that are not blanks.
 */
#include "platform/TrimWhitespace.h"

namespace {
constexpr std::string_view kBlanks = " \t\n\v\f\r";
} // namespace

std::string_view TrimWhitespace(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    // The first search found a character, so this one must too.
    const size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}
