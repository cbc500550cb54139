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

namespace {

// Whether the sort weights of `text` begin with those of all of `prefix`.
bool WeightsBeginWith(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    const unsigned char* const weights = AnsiPrimaryWeights();
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (weights[static_cast<unsigned char>(text[i])] !=
            weights[static_cast<unsigned char>(prefix[i])]) {
            return false;
        }
    }
    return true;
}

// The order of the matches by sort key, equal keys by file order, worked out run by run:
// the matches of one run share one copy of "locality." in front of their minerals.
//
// Within a run the minerals alone decide, as the same bytes before them add nothing. Two
// runs whose "locality." weights differ somewhere inside both are wholly ordered by that
// place, whatever their minerals: those are ordered as runs. Only where one run's weights
// begin with all of another's (the same locality but for case or accents, or one locality
// followed by a dot and more) can their keys interleave; such runs come together in the
// order of runs, right after the first of them, and their matches are sorted as a whole.
std::vector<uint32_t> SortedOrder(const LocalityMatches& matches) {
    const size_t n = matches.size();
    std::vector<uint32_t> starts; // where each run begins, then n
    for (size_t i = 0; i < n; ++i) {
        if (i == 0 || matches.Locality(i).data() != matches.Locality(i - 1).data() ||
            matches.Locality(i).size() != matches.Locality(i - 1).size()) {
            starts.push_back(static_cast<uint32_t>(i));
        }
    }
    starts.push_back(static_cast<uint32_t>(n));
    // The runs' "locality." side by side, so that sorting them does not go through the
    // matches for each look.
    std::vector<std::string_view> heads(starts.size() - 1);
    for (size_t run = 0; run < heads.size(); ++run) {
        heads[run] = matches.LocalityAndDot(starts[run]);
    }
    const auto head = [&heads](uint32_t run) { return heads[run]; };
    std::vector<uint32_t> runs(starts.size() - 1);
    std::iota(runs.begin(), runs.end(), uint32_t{0});
    SortByAnsiNoCase(runs, [&head](uint32_t run) { return head(run); });

    std::vector<uint32_t> order;
    order.reserve(n);
    std::vector<uint32_t> part;
    for (size_t k = 0; k < runs.size();) {
        size_t end = k + 1;
        while (end < runs.size() && WeightsBeginWith(head(runs[end]), head(runs[k]))) {
            ++end;
        }
        const size_t from = order.size();
        for (size_t r = k; r < end; ++r) {
            for (uint32_t i = starts[runs[r]]; i < starts[runs[r] + 1]; ++i) {
                order.push_back(i);
            }
        }
        bool bInOrder = end - k == 1;
        for (size_t i = from + 1; bInOrder && i < order.size(); ++i) {
            bInOrder =
                AnsiCompareNoCase(matches.Mineral(order[i - 1]), matches.Mineral(order[i])) <= 0;
        }
        if (!bInOrder) {
            part.assign(order.begin() + static_cast<std::ptrdiff_t>(from), order.end());
            SortByAnsiNoCase(part, [&matches](uint32_t i) {
                return AnsiKey(matches.LocalityAndDot(i), matches.Mineral(i));
            });
            std::copy(part.begin(), part.end(), order.begin() + static_cast<std::ptrdiff_t>(from));
        }
        k = end;
    }
    return order;
}

} // namespace

bool SortLocalityMatches(LocalityMatches& matches, ReportMessages& messages) {
    try {
        std::vector<uint32_t> order = SortedOrder(matches);
        matches.Reorder(order);
    } catch (const std::bad_alloc&) {
        ShowReportMessage(messages, kNotEnoughMemory);
        return false;
    }
    return true;
}
