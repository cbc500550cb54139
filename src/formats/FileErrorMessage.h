#pragma once

#include "formats/FileError.h"

#include <string>
#include <string_view>

// The message shown for a failed open or save of `path`; `defaultMessage` stands for every
// cause the table does not name. "%1" in the chosen text becomes the full path.
std::string FileErrorMessage(const FileError& error, bool saving, std::string_view path,
                             std::string_view defaultMessage);

// Replaces every "%1" in `format` with `argument`.
std::string FormatMessage1(std::string_view format, std::string_view argument);
