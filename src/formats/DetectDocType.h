#pragma once

#include "formats/FileError.h"

#include <string>

class ConverterProbe;

// The type (0..8) of a file from its first bytes, or from its name when it is empty; -1 when
// it cannot be opened, with the cause in `error`. Without a probe no converter accepts a file,
// so Write and compound files come out as plain text.
int DetectDocType(const std::string& path, FileError& error, const ConverterProbe* probe = nullptr);
