/*
 * Appends each classified line to a report string owned by the caller, wrapped in the fragments of
 * its kind, and reckons in advance how many bytes that can take. One flag carries over from line
 * to line, so the lines have to come in file order. The size function mirrors the writer's switch
 * case by case: a fragment added to one belongs in the other too, or the estimate can fall short
 * and the string is copied as it grows.
 */
#include "reports/MineralBodyWriter.h"

#include <algorithm>

#include "database/MineralEntry.h"
#include "reports/FormulaFragments.h"
#include "reports/LocalitiesSection.h"
#include "reports/RtfFragments.h"

void MineralBodyWriter::Append(const EntryLine& line) {
    std::string& report = m_strReport;
    switch (line.m_nKind) {
    case EntryLineKind::Heading:
        if (m_bPendingText) {
            report += RtfFragments::kHeadingAfterText;
        }
        report += RtfFragments::kHeadingStart;
        report += line.m_strText;
        report += RtfFragments::kHeadingEnd;
        if (!line.m_bInline) {
            report += RtfFragments::kHeadingOwnLine;
        }
        m_bPendingText = false;
        break;
    case EntryLineKind::Data:
        if (m_bPendingText) {
            report += RtfFragments::kDataAfterText;
        }
        report += line.m_strText;
        report += RtfFragments::kDataEnd;
        m_bPendingText = false;
        break;
    case EntryLineKind::Formula:
        if (m_bPendingText) {
            report += RtfFragments::kFormulaAfterText;
        }
        AppendFormulaFragments(report, line.m_strText);
        report += RtfFragments::kFormulaEnd;
        m_bPendingText = false;
        break;
    // Does not look at the flag, so free-text lines in a row follow each other with no closing
    // fragment between them.
    case EntryLineKind::FreeText:
        report += RtfFragments::kFreeTextStart;
        report += line.m_strText;
        report += RtfFragments::kFreeTextEnd;
        m_bPendingText = true;
        break;
    case EntryLineKind::Localities:
        if (m_bPendingText) {
            report += RtfFragments::kLocalitiesAfterText;
        }
        AppendLocalities(report, line.m_lstLocalities);
        break;
    }
}

size_t MineralBodyBytesAtMost(const std::vector<EntryLine>& lines) {
    using namespace RtfFragments;
    size_t bytes = 0;
    for (const EntryLine& line : lines) {
        const size_t text = line.m_strText.size();
        switch (line.m_nKind) {
        case EntryLineKind::Heading:
            // The fragments that the writer adds only under a condition are counted every time, as
            // the flag is not tracked here; that makes the sum an upper bound.
            bytes += kHeadingAfterText.size() + kHeadingStart.size() + text + kHeadingEnd.size() +
                     kHeadingOwnLine.size();
            break;
        case EntryLineKind::Data:
            bytes += kDataAfterText.size() + text + kDataEnd.size();
            break;
        // The 1 is the character itself: if the longer switch had 5 bytes, a formula of 4
        // characters would count 4 * (5 + 1) = 24, plus the two outer fragments.
        case EntryLineKind::Formula:
            // Each character at most with a style switch in front of it.
            bytes += kFormulaAfterText.size() +
                     text * (std::max(kFormulaSubscript.size(), kFormulaNormal.size()) + 1) +
                     kFormulaEnd.size();
            break;
        case EntryLineKind::FreeText:
            bytes += kFreeTextStart.size() + text + kFreeTextEnd.size();
            break;
        case EntryLineKind::Localities:
            bytes += kLocalitiesAfterText.size() + LocalitiesBytes(line.m_lstLocalities);
            break;
        }
    }
    return bytes;
}
