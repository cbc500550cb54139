#include "reports/MineralBodyWriter.h"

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
