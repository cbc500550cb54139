#pragma once

#include "richtext/RtfSink.h"
#include "richtext/qt/ShownFormat.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

#include <memory>
#include <utility>
#include <vector>

class PendingTable;

// Builds QTextDocument content at a cursor from what the RTF reader reports.
class RtfDocumentBuilder final : public RtfSink {
public:
    // `bWholeDocument`: the last paragraph takes the format the text gives it; inserted text
    // leaves the paragraph it ends in with its own format. `shown` maps the formats of text,
    // line breaks and pictures.
    RtfDocumentBuilder(QTextCursor& cursor, bool bWholeDocument, ShownFormat shown = {});
    ~RtfDocumentBuilder() override;
    RtfDocumentBuilder(const RtfDocumentBuilder&) = delete;
    RtfDocumentBuilder& operator=(const RtfDocumentBuilder&) = delete;

    void OnParagraphBegin(const RtfParaFormat& pf) override;
    void OnText(std::string_view utf8, const RtfCharFormat& cf) override;
    void OnLineBreak(const RtfCharFormat& cf) override;
    void OnParagraphEnd(const RtfParaFormat& pf, const RtfCharFormat& cf) override;
    void OnPageBreak() override;
    void OnCellEnd(const RtfParaFormat& pf, const RtfCharFormat& cf) override;
    void OnRowEnd(const RtfRowFormat& row) override;
    void OnPicture(const RtfPicture& pict, const RtfCharFormat& cf) override;
    void OnDocumentEnd(const RtfParaFormat& pf, const RtfCharFormat& cf) override;

    // Some paragraph or cell may hold a run long enough for display breaks (DisplayBreaks.h);
    // false means none does.
    bool HadLongParagraph() const { return m_bLongParagraph; }

private:
    void CountParagraphBytes(std::size_t nBytes);
    // Qt formats made once per distinct RTF format: a report has a handful of them over tens
    // of thousands of runs.
    const QTextCharFormat& CharFormat(const RtfCharFormat& cf);
    // The format a run of text is inserted with: CharFormat as shown.
    const QTextCharFormat& RunFormat(const RtfCharFormat& cf);
    QTextBlockFormat BlockFormat(const RtfParaFormat& pf);
    void InsertPendingTable();
    // Gives the block the paragraph's formats; returns the block format it has then.
    QTextBlockFormat FinishBlock(const RtfParaFormat& pf, const RtfCharFormat& cf);
    // Ends the open paragraph with the separator owed before it.
    void PlaceOwedSeparator(const QTextBlockFormat& bf, const QTextCharFormat& cf);

    QTextCursor& m_cursor;
    bool m_bWholeDocument;
    std::vector<std::pair<RtfCharFormat, QTextCharFormat>> m_vecCharFormats;
    std::size_t m_nLastCharFormat = 0;
    ShownFormat m_shown;
    std::vector<std::pair<RtfCharFormat, QTextCharFormat>> m_vecRunFormats;
    std::size_t m_nLastRunFormat = 0;
    std::vector<std::pair<RtfParaFormat, QTextBlockFormat>> m_vecBlockFormats;
    std::size_t m_nLastBlockFormat = 0;

    // A paragraph's formats are known at its end, and its separator carries them. Reading a
    // whole document, the separator before a paragraph is therefore put in when the
    // paragraph ends, at the place it started, with the right formats at once: setting them
    // afterwards costs more than building the paragraph. -1 while none is owed.
    int m_nOwedSeparatorAt = -1;
    QTextBlockFormat m_bfOwed; // what it takes when no paragraph end follows
    QTextCharFormat m_cfOwed;

    bool m_bBlockHasContent = false;
    std::size_t m_nParagraphBytes = 0; // UTF-8 bytes, at least as many as the characters
    bool m_bLongParagraph = false;
    bool m_bPageBreakAfter = false;
    bool m_bPageBreakBefore = false;

    bool m_bInTable = false; // the open paragraph belongs to a table cell
    std::unique_ptr<PendingTable> m_pTable;
};
