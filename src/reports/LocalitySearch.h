#pragma once

#include "reports/LocalityMatches.h"
#include <string_view>

class ReportMessages;

// Every line of "global.loc" (current folder) whose locality, parts reversed and accents
// folded, matches "*" + folded text + "*" ignoring case, in file order. Wildcards in the text
// keep their meaning; the text has no length limit. Empty text: no matches, no message.
// A missing file shows its message and gives no matches; so does a lack of memory for the
// list ("Not enough memory! Sorry."). The caller keeps the size as its match count.
LocalityMatches SearchLocalities(std::string_view text, ReportMessages& messages);

// The same search over the locality index held in `bytes` (tests, benchmarks, fuzzing).
LocalityMatches SearchLocalitiesInBytes(std::string_view text, std::string_view bytes,
                                        ReportMessages& messages);

// Sorts the matches by sort key ignoring case, so the lines of one locality come together,
// ordered by mineral; equal keys keep their file order. When there is no memory for the
// sort it shows "Not enough memory! Sorry." and returns false with the order unchanged:
// the caller then shows no report.
bool SortLocalityMatches(LocalityMatches& matches, ReportMessages& messages);
