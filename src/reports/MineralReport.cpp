/*
 * Builds a report in one string that the constructor, the body step and the final step each append
 * to, so each step is to run once and in that order. The index entry is held by reference and must
 * outlive the report.
 */
#include "reports/MineralReport.h"

#include <utility>

#include "database/IndexEntry.h"
#include "database/MineralEntryReader.h"
#include "reports/MineralBodyWriter.h"
#include "reports/RtfFragments.h"

MineralReport::MineralReport(const IndexEntry& entry) : m_entry(entry) {
    AppendReportPrologue(m_strText, entry.GetName());
}

void MineralReport::AppendBody(const std::function<void()>& onEntryRead) {
    if (m_entry.IsSynonym()) {
        m_strText += RtfFragments::kBodyStart;
        m_strText += RtfFragments::kSynonymOf;
        // For a synonym the reference is a mineral's name; for other entries the same field names
        // the data file.
        m_strText += m_entry.GetRef();
        return;
    }
    AppendEntryText();
    // The default argument is an empty function, and calling one would throw.
    if (onEntryRead) {
        onEntryRead();
    }
}

void MineralReport::AppendEntryText() {
    const MineralEntry entry = ReadMineralEntry(std::string(m_entry.GetRef()), m_entry.GetOffset());
    if (entry.m_nResult != EntryReadResult::Read) {
        m_bEntryUnreadable = true;
        m_strText += RtfFragments::kCannotReadFile;
        m_strText += m_entry.GetRef();
        return;
    }
    m_strText.reserve(m_strText.size() + RtfFragments::kBodyStart.size() +
                      MineralBodyBytesAtMost(entry.m_lstLines) + RtfFragments::kEpilogue.size());
    m_strText += RtfFragments::kBodyStart;
    MineralBodyWriter writer(m_strText);
    for (const EntryLine& line : entry.m_lstLines) {
        writer.Append(line);
    }
}

std::string MineralReport::Finish() {
    AppendReportEpilogue(m_strText);
    // A member is not moved implicitly on return; without the move the whole text would be copied.
    // Read GetText before this, not after.
    return std::move(m_strText);
}

std::string BuildMineralReport(const IndexEntry& entry) {
    MineralReport report(entry);
    report.AppendBody();
    return report.Finish();
}
