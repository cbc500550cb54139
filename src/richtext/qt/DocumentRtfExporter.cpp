/*
 * Turns a QTextDocument, or a range of positions in it, into a stream of RtfSink calls. Export()
 * settles the range, then the walker goes down the frame tree: plain frames recurse, tables go row
 * by row, and both end in WalkBlock(), which sends a paragraph's runs, pictures and closing call.
 * Blocks outside the range are skipped and fragments are cut to it. Two flags carry state between
 * the steps: one makes a block close a table cell, the other records that the document's end has
 * been sent.
 */
#include "richtext/qt/DocumentRtfExporter.h"

#include "richtext/RtfSink.h"
#include "richtext/qt/DisplayBreaks.h"
#include "richtext/qt/QtFormatConversion.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

class Walker final {
public:
    Walker(const QTextDocument& doc, int start, int end, RtfSink& sink)
        : m_doc(doc), m_nStart(start), m_nEnd(end), m_sink(sink), m_font(doc.defaultFont()) {}

    void Run() {
        WalkFrame(m_doc.rootFrame());
        // No block sends the end when the range is empty, stops inside a table or takes in the
        // last selected paragraph's mark with more text following. The sink still gets its closing
        // call here, with default formats.
        if (!m_bEnded) {
            m_sink.OnDocumentEnd(RtfParaFormat{}, RtfCharFormat{});
        }
    }

private:
    void WalkFrame(QTextFrame* frame) {
        for (QTextFrame::iterator it = frame->begin(); !it.atEnd(); ++it) {
            if (QTextFrame* child = it.currentFrame()) {
                // A QTextTable is a QTextFrame too, so it is tested for first; walked as a plain
                // frame it would lose its rows and cells.
                if (auto* table = qobject_cast<QTextTable*>(child)) {
                    WalkTable(table);
                } else {
                    WalkFrame(child);
                }
            } else {
                const QTextBlock block = it.currentBlock();
                QTextFrame::iterator next = it;
                ++next;
                // A document cannot start with a table: Qt keeps an empty block before it.
                if (block.position() == 0 && block.length() == 1 && !next.atEnd() &&
                    qobject_cast<QTextTable*>(next.currentFrame()) != nullptr) {
                    continue;
                }
                if (Intersects(block)) {
                    WalkBlock(block, false, IsLastBlock(block));
                }
            }
        }
    }

    bool Intersects(const QTextBlock& block) const {
        const int first = block.position();
        const int last = first + block.length() - 1; // the paragraph mark
        if (m_nStart == m_nEnd) {
            return false;
        }
        // The mark counts as part of the paragraph. With "abc" at position 0 the mark is at 3, so
        // a range starting at 3 still takes in the paragraph, without text, and one starting at 4
        // does not.
        return last >= m_nStart && first < m_nEnd;
    }

    bool IsLastBlock(const QTextBlock& block) const {
        const int markPos = block.position() + block.length() - 1;
        // For "abc" at position 0, a range ending at 3 leaves the mark out and the paragraph
        // closes the document. A range ending at 4 includes the mark, so it closes as an ordinary
        // paragraph if another block follows. The second test covers a whole-document export,
        // where the end lies past the final mark.
        return markPos >= m_nEnd || !block.next().isValid();
    }

    void WalkBlock(const QTextBlock& block, bool inTable, bool last) {
        RtfParaFormat pf = FromQtBlockFormat(block.blockFormat());
        pf.m_bInTable = inTable;
        const bool pageAfter =
            (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter) != 0;
        m_sink.OnParagraphBegin(pf);
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) {
                continue;
            }
            const int fragStart = fragment.position();
            const int fragEnd = fragStart + fragment.length();
            // Cuts the fragment to the range: one at 10 to 20 with a range of 15 to 40 gives 15 to
            // 20, the five characters from offset 5.
            const int from = std::max(fragStart, m_nStart);
            const int to = std::min(fragEnd, m_nEnd);
            if (from >= to) {
                continue;
            }
            const QTextCharFormat format = fragment.charFormat();
            // A fragment is a run of one format, so the marked breaks never share one with real
            // text and the whole fragment can go.
            if (IsDisplayBreak(format)) {
                continue;
            }
            const QString text = fragment.text().mid(from - fragStart, to - from);
            if (format.isImageFormat()) {
                // Equal pictures side by side share a fragment, with one replacement character for
                // each, so each character writes a picture.
                for (int i = 0; i < text.size(); ++i) {
                    if (text[i] == QChar::ObjectReplacementCharacter) {
                        WritePicture(format.toImageFormat());
                    }
                }
                continue;
            }
            WriteText(text, FromQtCharFormat(format, m_font));
        }
        const RtfCharFormat mark = FromQtCharFormat(block.charFormat(), m_font);
        // Sent after the paragraph's text but before its closing call, so the break falls behind
        // the text it belongs to.
        if (pageAfter) {
            m_sink.OnPageBreak();
        }
        // Exactly one closing call per block. A block in a table never ends the document, since
        // its row has still to be closed.
        if (last && !inTable) {
            m_sink.OnDocumentEnd(pf, mark);
            m_bEnded = true;
        } else if (m_bCellEnd) {
            m_sink.OnCellEnd(pf, mark);
        } else {
            m_sink.OnParagraphEnd(pf, mark);
        }
    }

    void WriteText(const QString& text, const RtfCharFormat& cf) {
        int runStart = 0;
        // Runs one step past the last character so that the final run is flushed by the same code.
        // "ab", a line separator and "cd" give OnText, OnLineBreak, OnText; the other characters
        // tested for split the run and are dropped.
        for (int i = 0; i <= text.size(); ++i) {
            const bool end = i == text.size();
            const QChar c = end ? QChar() : text[i];
            if (end || c == QChar::LineSeparator || c == QChar::ObjectReplacementCharacter ||
                c == QChar::ParagraphSeparator || c == QChar(0x2029)) {
                if (i > runStart) {
                    const QByteArray utf8 = text.mid(runStart, i - runStart).toUtf8();
                    // The view points into a local buffer and is valid during this call only; a
                    // sink that keeps the text must copy it.
                    m_sink.OnText(
                        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                        cf);
                }
                if (!end && c == QChar::LineSeparator) {
                    m_sink.OnLineBreak(cf);
                }
                runStart = i + 1;
            }
        }
    }

    void WritePicture(const QTextImageFormat& format) {
        RtfPicture pict;
        const QVariant kind = format.property(RichTextProperty::kPictureKind);
        const QByteArray kept = format.property(RichTextProperty::kPictureData).toByteArray();
        pict.m_nGoalWidth = static_cast<int>(std::lround(format.width() * kTwipsPerPixel));
        pict.m_nGoalHeight = static_cast<int>(std::lround(format.height() * kTwipsPerPixel));
        // Picture data kept on the format goes out unchanged, with its own kind and size. Without
        // it the picture is taken from the document's resources and encoded as PNG; if there is no
        // image there, nothing is sent.
        if (kind.isValid() && !kept.isEmpty()) {
            pict.m_eKind = static_cast<RtfPictureKind>(kind.toInt());
            pict.m_strData.assign(kept.constData(), static_cast<std::size_t>(kept.size()));
            pict.m_nWidth = format.intProperty(RichTextProperty::kPictureWidth);
            pict.m_nHeight = format.intProperty(RichTextProperty::kPictureHeight);
        } else {
            const QVariant resource =
                m_doc.resource(QTextDocument::ImageResource, QUrl(format.name()));
            const QImage image = resource.value<QImage>();
            if (image.isNull()) {
                return;
            }
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            pict.m_eKind = RtfPictureKind::Png;
            pict.m_strData.assign(png.constData(), static_cast<std::size_t>(png.size()));
            pict.m_nWidth = image.width();
            pict.m_nHeight = image.height();
        }
        // A format without a width reports 0, so the goal comes from the picture itself at 15
        // twips a unit: a width of 200 gives 3000. Height works the same way.
        if (pict.m_nGoalWidth <= 0) {
            pict.m_nGoalWidth = pict.m_nWidth * 15;
        }
        if (pict.m_nGoalHeight <= 0) {
            pict.m_nGoalHeight = pict.m_nHeight * 15;
        }
        m_sink.OnPicture(pict, FromQtCharFormat(format, m_font));
    }

    void WalkTable(QTextTable* table) {
        const QTextTableFormat format = table->format();
        const QList<QTextLength> widths = format.columnWidthConstraints();
        RtfRowFormat row;
        row.m_nGap = static_cast<int>(std::lround(format.cellPadding() * kTwipsPerPixel));
        if (format.alignment() & Qt::AlignHCenter) {
            row.m_eAlign = RtfAlign::Center;
        } else if (format.alignment() & Qt::AlignRight) {
            row.m_eAlign = RtfAlign::Right;
        }
        const int columns = table->columns();
        const double textWidth = 9360.0; // 6.5 inches when the table says nothing
        int right = 0;
        for (int c = 0; c < columns; ++c) {
            // An even share, kept for columns with no fixed or percentage width. Three such
            // columns are 3120 each; one of 25 percent is 2340.
            double width = textWidth / columns;
            if (c < widths.size()) {
                const QTextLength& length = widths[c];
                if (length.type() == QTextLength::FixedLength) {
                    width = length.rawValue() * kTwipsPerPixel;
                } else if (length.type() == QTextLength::PercentageLength) {
                    width = textWidth * length.rawValue() / 100.0;
                }
            }
            right += static_cast<int>(std::lround(width));
            RtfCellFormat cell;
            // Cells are placed by their right edge, not their width, so the sum is carried along:
            // 3120, 6240, 9360 for three even columns.
            cell.m_nRight = right;
            cell.m_bBorder = format.border() > 0;
            row.m_vecCells.push_back(cell);
        }
        for (int r = 0; r < table->rows(); ++r) {
            bool any = false;
            // A fresh copy for each row, so that one row's cell backgrounds do not carry over to
            // the next.
            RtfRowFormat thisRow = row;
            for (int c = 0; c < columns; ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                if (cell.row() != r || cell.column() != c) {
                    continue; // covered by a spanning cell
                }
                const QBrush back = cell.format().background();
                if (back.style() != Qt::NoBrush) {
                    const QColor color = back.color();
                    thisRow.m_vecCells[static_cast<std::size_t>(c)].m_crBack = RtfColor::Rgb(
                        static_cast<uint8_t>(color.red()), static_cast<uint8_t>(color.green()),
                        static_cast<uint8_t>(color.blue()));
                }
                for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
                    const QTextBlock block = it.currentBlock();
                    if (!block.isValid() || !Intersects(block)) {
                        continue;
                    }
                    any = true;
                    QTextFrame::iterator next = it;
                    ++next;
                    // Only the last block of a cell closes it: a cell of two paragraphs sends
                    // OnParagraphEnd, then OnCellEnd. The flag is cleared after each block so that
                    // paragraphs after the table end normally.
                    m_bCellEnd = next.atEnd();
                    WalkBlock(block, true, false);
                    m_bCellEnd = false;
                }
            }
            // A row with no block in the range sent no cells, so it gets no row end either.
            if (any) {
                m_sink.OnRowEnd(thisRow);
            }
        }
    }

    const QTextDocument& m_doc;
    int m_nStart;
    int m_nEnd;
    RtfSink& m_sink;
    QFont m_font;
    bool m_bCellEnd = false;
    bool m_bEnded = false;
};

} // namespace

DocumentRtfExporter::DocumentRtfExporter(const QTextDocument& doc, int nStart, int nEnd)
    : m_doc(doc), m_nStart(nStart), m_nEnd(nEnd) {}

void DocumentRtfExporter::Export(RtfSink& sink) const {
    const int size = m_doc.characterCount();
    // A negative end means the end of the document. characterCount() includes the final paragraph
    // mark, so an empty document counts 1 and its single block is still exported.
    const int end = m_nEnd < 0 ? size : std::min(m_nEnd, size);
    Walker walker(m_doc, std::clamp(m_nStart, 0, size), end, sink);
    walker.Run();
}
