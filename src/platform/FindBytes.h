#pragma once

#include <string_view>

// The first place in [begin, end) where `needle` starts, or nullptr; an empty needle is found
// at `begin`. Made for a short needle sought many times in one large text, where a library
// search pays its set-up for every call: candidates are the places where the needle's first
// and last bytes both stand, tested sixteen at a time.
const char* FindBytes(const char* begin, const char* end, std::string_view needle);
