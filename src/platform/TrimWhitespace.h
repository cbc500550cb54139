#pragma once

#include <string_view>

// `text` without the blanks (space, tab, line feed, vertical tab, form feed, carriage return)
// at either end; a view into `text`.
std::string_view TrimWhitespace(std::string_view text);
