#pragma once

#include "richtext/RtfSink.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

#include <memory>

class PendingTable;

// Builds QTextDocument content at a cursor from what the RTF reader reports.
class RtfDocumentBuilder final : public RtfSink {
public:
    // `bWholeDocument`: the last paragraph takes the format the text gives it; inserted text
    // leaves the paragraph it ends in with its own format.
    RtfDocumentBuilder(QTextCursor& cursor, bool bWholeDocument);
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

private:
    const QTextCharFormat& CharFormat(const RtfCharFormat& cf);
    void InsertPendingTable();
    void FinishBlock(const RtfParaFormat& pf, const RtfCharFormat& cf);

    QTextCursor& m_cursor;
    bool m_bWholeDocument;
    RtfCharFormat m_cfLast;
    QTextCharFormat m_qcfLast;
    bool m_bCacheValid = false;

    bool m_bBlockHasContent = false;
    bool m_bPageBreakAfter = false;
    bool m_bPageBreakBefore = false;

    bool m_bInTable = false; // the open paragraph belongs to a table cell
    std::unique_ptr<PendingTable> m_pTable;
};
