#pragma once

#include <string>
#include <string_view>

// What type detection asks of the external converters: whether one accepts a file, and for
// a compound file whether it carries a summary-information stream.
class ConverterProbe {
public:
    virtual ~ConverterProbe() = default;
    virtual bool Accepts(std::string_view converterFileName, const std::string& path) const = 0;
    virtual bool HasSummaryInformation(const std::string& path) const = 0;
};
