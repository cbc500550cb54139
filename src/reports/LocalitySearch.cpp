#include "reports/LocalitySearch.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <numeric>
#include <system_error>

#include "database/LocalityIndexReader.h"
#include "platform/AnsiNoCaseSort.h"
#include "platform/RegularFile.h"
#include "reports/LocalityScanner.h"
#include "reports/ReportMessages.h"

namespace {

constexpr size_t kBlockSize = size_t{1} << 20;

// Feeds `in` to the scanner in blocks of whole lines. Bytes after the last line feed are not
// a line (as ReadDataLine's readers drop the line that comes with the end of the file).
void ScanStream(std::istream& in, LocalityScanner& scanner) {
    std::string buffer(kBlockSize, '\0');
    size_t held = 0;
    for (;;) {
        if (held == buffer.size()) {
            buffer.resize(buffer.size() * 2); // a line longer than the buffer
        }
        in.read(buffer.data() + held, static_cast<std::streamsize>(buffer.size() - held));
        const auto got = static_cast<size_t>(in.gcount());
        if (got == 0) {
            return;
        }
        const size_t filled = held + got;
        const void* last = memrchr(buffer.data() + held, '\n', got);
        if (last == nullptr) {
            held = filled;
            continue;
        }
        const size_t whole = static_cast<const char*>(last) - buffer.data() + 1;
        scanner.ScanBlock(std::string_view(buffer.data(), whole));
        std::memmove(buffer.data(), buffer.data() + whole, filled - whole);
        held = filled - whole;
    }
}

LocalityMatches OutOfMemory(ReportMessages& messages) {
    ShowReportMessage(messages, kNotEnoughMemory);
    return {};
}

} // namespace

LocalityMatches SearchLocalities(std::string_view text, ReportMessages& messages) {
    if (text.empty()) {
        return {};
    }
    std::ifstream file;
    if (!OpenRegularFile(file, LocalityIndexReader::kFileName)) {
        ShowReportMessage(messages, kCannotOpenLocalityIndex);
        return {};
    }
    try {
        LocalityScanner scanner(text);
        ScanStream(file, scanner);
        return std::move(scanner.GetMatches());
    } catch (const std::bad_alloc&) {
        file.close();
        return OutOfMemory(messages);
    }
}

LocalityMatches SearchLocalitiesInBytes(std::string_view text, std::string_view bytes,
                                        ReportMessages& messages) {
    if (text.empty()) {
        return {};
    }
    try {
        LocalityScanner scanner(text);
        const size_t last = bytes.rfind('\n');
        if (last != std::string_view::npos) {
            scanner.ScanBlock(bytes.substr(0, last + 1));
        }
        return std::move(scanner.GetMatches());
    } catch (const std::bad_alloc&) {
        return OutOfMemory(messages);
    }
}

bool SortLocalityMatches(LocalityMatches& matches, ReportMessages& messages) {
    try {
        std::vector<uint32_t> order(matches.size());
        std::iota(order.begin(), order.end(), uint32_t{0});
        SortByAnsiNoCase(order, [&matches](uint32_t i) {
            return AnsiKey(matches.LocalityAndDot(i), matches.Mineral(i));
        });
        matches.Reorder(order);
    } catch (const std::bad_alloc&) {
        ShowReportMessage(messages, kNotEnoughMemory);
        return false;
    }
    return true;
}
