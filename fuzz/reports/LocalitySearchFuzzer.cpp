// The locality search's quick path must take exactly the lines that the plain line-by-line
// search takes. Input: the search text up to the first line feed, then the locality index.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "database/AccentFolding.h"
#include "database/LocalityIndexReader.h"
#include "database/LocalityName.h"
#include "database/Wildcard.h"
#include "reports/LocalitySearch.h"
#include "reports/ReportMessages.h"

namespace {

class NoMessages final : public ReportMessages {
public:
    // Any message the search shows ends the run as a failure.
    void Show(std::string_view, std::string_view, MessageIcon) override { std::abort(); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\n');
    // An empty text would turn the pattern below into "**", so it is skipped like input without a
    // line feed.
    if (split == std::string_view::npos || split == 0) {
        return 0;
    }
    const std::string_view text = input.substr(0, split);
    // For "qua\nX" the text is "qua" and the index "X"; an index of no bytes is still searched.
    const std::string bytes(input.substr(split + 1));

    NoMessages messages;
    const LocalityMatches fast = SearchLocalitiesInBytes(text, bytes, messages);

    // Both sides of the match are accent-folded, and the stars let the text stand anywhere in the
    // reversed name.
    const std::string pattern = "*" + FoldAccents(text) + "*";
    std::istringstream in(bytes);
    LocalityIndexReader reader(in);
    LocalityLine line;
    // Counts the matches so far and indexes the next expected result, so order and duplicates must
    // agree too.
    size_t n = 0;
    while (reader.Next(line)) {
        const std::string reversed = ReverseLocalityName(line.m_strLocality);
        if (!MatchWildcard(FoldAccents(reversed), pattern)) {
            continue;
        }
        // The size test comes first because it guards fast[n]. The group name is compared
        // reversed, the sort key in the index's own order.
        if (n >= fast.size() || fast[n].m_strGroupName != reversed ||
            fast[n].m_strSortKey != line.m_strLocality + "." + line.m_strMineral ||
            fast[n].m_strMineral != line.m_strMineral ||
            fast[n].m_bUncertain != line.m_bUncertain) {
            std::abort();
        }
        ++n;
    }
    // The loop catches missing or differing results; this catches extra ones at the end.
    if (n != fast.size()) {
        std::abort();
    }
    return 0;
}
