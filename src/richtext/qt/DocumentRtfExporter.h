#pragma once

class QTextDocument;
class RtfSink;

// Walks a QTextDocument, or the part of it between two positions, and reports it to a sink
// as the RTF reader would: paragraphs, runs, line breaks, tables and pictures.
class DocumentRtfExporter final {
public:
    // `nEnd` < 0 means to the end of the document.
    DocumentRtfExporter(const QTextDocument& doc, int nStart = 0, int nEnd = -1);

    void Export(RtfSink& sink) const;

private:
    const QTextDocument& m_doc;
    int m_nStart;
    int m_nEnd;
};
