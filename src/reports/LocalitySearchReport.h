#pragma once

#include "reports/LocalityMatches.h"
#include <optional>
#include <string>
#include <string_view>

class MineralIndex;
class ReportMessages;

// Builds the locality search report as RTF text, in steps, so that the report document can
// do its own work between them. The document shows a locality search in this order:
//
//   1. put up the wait dialog and the wait cursor; an empty text stops here;
//   2. matches = SearchLocalities(text, messages); keep matches.size() as m_nLocalityMatches;
//      none: close the dialog, end the cursor, ShowReportMessage(messages, kNoLocalitiesFound)
//      and stop;
//   3. SortLocalityMatches(matches, messages); false (no memory, message shown): close the
//      dialog, end the cursor and stop, nothing else is shown;
//   4. LocalitySearchReport report;             the prologue, titled "Orvane Locality Search";
//   5. reset the document (when that fails: end the cursor, destroy the dialog, stop) and set
//      the document title to the search text;
//   6. report.AppendMatches(matches, index); release the matches, close the dialog window;
//   7. std::string text = report.Finish();      the epilogue;
//   8. history.RecordLocalityReport(text_searched, text, index), hand the text to the view,
//      history.SetCurrentEntry(nullptr), end the cursor and destroy the dialog.
class LocalitySearchReport final {
public:
    LocalitySearchReport();
    LocalitySearchReport(const LocalitySearchReport&) = delete;
    LocalitySearchReport& operator=(const LocalitySearchReport&) = delete;

    // The body: one group per run of sorted matches whose reversed locality is the same
    // ignoring case, each listing its minerals on one line. Minerals the index does not know
    // are left out; accepted species stand plain, other names in italics between quotes;
    // "?" marks an uncertain occurrence.
    void AppendMatches(const LocalityMatches& sortedMatches, const MineralIndex& index);

    std::string Finish();

    const std::string& GetText() const { return m_strText; }

private:
    std::string m_strText;
};

// All steps at once (command-line tool, tests): the finished report, or nothing when the
// search found nothing or the sort had no memory, with the messages shown as above.
std::optional<std::string> BuildLocalitySearchReport(std::string_view text,
                                                     const MineralIndex& index,
                                                     ReportMessages& messages);
