/*
 * Turns a character range of a document into an HTML page by walking the frame tree from the root.
 * RangeToHtml clamps the range, then WriteFrame hands tables to WriteTable and paragraphs to
 * WriteBlock, which cuts each fragment to the range and passes it to WriteRun for escaping and
 * styling. All of them append to the one string m_out, so the order of calls is the order of the
 * output.
 */
#include "RangeHtmlWriter.h"

#include "DisplayBreaks.h"
#include "DisplayFace.h"
#include "RichTextOps.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>

namespace {

class HtmlWriter {
public:
    HtmlWriter(int start, int end) : m_nStart(start), m_nEnd(end) {}

    // Recurses into child frames that are not tables. A child wholly outside the range is dropped;
    // one partly inside is walked in full, and WriteBlock leaves out the paragraphs that do not
    // belong.
    void WriteFrame(const QTextFrame& frame) {
        for (auto it = frame.begin(); !it.atEnd(); ++it) {
            if (const QTextFrame* child = it.currentFrame()) {
                if (child->lastPosition() < m_nStart || child->firstPosition() >= m_nEnd) {
                    continue;
                }
                if (const auto* table = qobject_cast<const QTextTable*>(child)) {
                    WriteTable(*table);
                } else {
                    WriteFrame(*child);
                }
            } else {
                WriteBlock(it.currentBlock());
            }
        }
    }

    QString m_out;

private:
    // Keeps the full grid even when the range covers only a part of it: cells outside still get an
    // empty td, because WriteBlock skips their paragraphs, and so the columns stay aligned.
    void WriteTable(const QTextTable& table) {
        m_out += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n");
        for (int row = 0; row < table.rows(); ++row) {
            m_out += QStringLiteral("<tr>");
            for (int col = 0; col < table.columns(); ++col) {
                const QTextTableCell cell = table.cellAt(row, col);
                // A merged cell is written once, where it starts.
                if (cell.row() != row || cell.column() != col) {
                    continue;
                }
                m_out += QStringLiteral("<td");
                if (cell.rowSpan() > 1) {
                    m_out += QStringLiteral(" rowspan=\"%1\"").arg(cell.rowSpan());
                }
                if (cell.columnSpan() > 1) {
                    m_out += QStringLiteral(" colspan=\"%1\"").arg(cell.columnSpan());
                }
                m_out += QLatin1Char('>');
                for (auto it = cell.begin(); !it.atEnd(); ++it) {
                    if (const auto* inner = qobject_cast<const QTextTable*>(it.currentFrame())) {
                        WriteTable(*inner);
                    } else if (it.currentFrame() == nullptr) {
                        WriteBlock(it.currentBlock());
                    }
                }
                m_out += QStringLiteral("</td>");
            }
            m_out += QStringLiteral("</tr>\n");
        }
        m_out += QStringLiteral("</table>\n");
    }

    void WriteBlock(const QTextBlock& block) {
        const int blockStart = block.position();
        const int blockEnd = blockStart + block.length() - 1; // before the paragraph mark
        // A paragraph is in the range when its text or its mark is. One at 0 with five characters
        // has length 6 and its mark at 5, so a range starting at 5 still writes it, as an empty
        // line.
        if (blockEnd < m_nStart || blockStart >= m_nEnd) {
            return;
        }
        const QTextBlockFormat pf = block.blockFormat();
        m_out += QStringLiteral("<p style=\"margin:0;white-space:pre-wrap");
        switch (pf.alignment() & Qt::AlignHorizontal_Mask) {
        case Qt::AlignHCenter:
            m_out += QStringLiteral(";text-align:center");
            break;
        case Qt::AlignRight:
            m_out += QStringLiteral(";text-align:right");
            break;
        case Qt::AlignJustify:
            m_out += QStringLiteral(";text-align:justify");
            break;
        default:
            break;
        }
        if (pf.leftMargin() > 0) {
            m_out += QStringLiteral(";margin-left:%1px").arg(qRound(pf.leftMargin()));
        }
        // A negative first-line indent is a hanging one, so only zero is left out here.
        if (pf.textIndent() != 0) {
            m_out += QStringLiteral(";text-indent:%1px").arg(qRound(pf.textIndent()));
        }
        m_out += QStringLiteral("\">");
        bool wrote = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Cuts the fragment to the range: with a fragment at 10 of length 8 and a range of 12
            // to 15, mid takes three characters from offset 2.
            const int from = std::max(fragment.position(), m_nStart);
            const int to = std::min(fragment.position() + fragment.length(), m_nEnd);
            if (from >= to) {
                continue;
            }
            if (IsDisplayBreak(fragment.charFormat())) {
                continue;
            }
            const QString text = fragment.text().mid(from - fragment.position(), to - from);
            // WriteRun stands before the or, since the short circuit would otherwise skip every
            // run after the first one written.
            wrote = WriteRun(text, fragment.charFormat()) || wrote;
        }
        // An empty paragraph still takes a line.
        m_out += wrote ? QStringLiteral("</p>\n") : QStringLiteral("<br></p>\n");
    }

    bool WriteRun(const QString& text, const QTextCharFormat& cf) {
        QString escaped;
        escaped.reserve(text.size());
        // Starts empty for each run, and a hard space leaves it unchanged, so three spaces become
        // one plain and two hard ones.
        QChar previous;
        for (const QChar c : text) {
            // Readers fold runs of spaces into one: every space after the first is hard.
            if (c == QLatin1Char(' ') && previous == QLatin1Char(' ')) {
                escaped += QStringLiteral("&nbsp;");
                continue;
            }
            previous = c;
            switch (c.unicode()) {
            case '&':
                escaped += QStringLiteral("&amp;");
                break;
            case '<':
                escaped += QStringLiteral("&lt;");
                break;
            case '>':
                escaped += QStringLiteral("&gt;");
                break;
            case QChar::LineSeparator:
                escaped += QStringLiteral("<br>");
                break;
            // Stands for a picture or other object, which has no text here. A run of nothing else
            // stays empty and reports false, so the paragraph can still get its line break.
            case QChar::ObjectReplacementCharacter:
                break;
            default:
                escaped += c;
            }
        }
        if (escaped.isEmpty()) {
            return false;
        }
        // A shifted baseline is treated like sub- or superscript: its sign gives the direction and
        // the amount is not written. Lowering is tested first, so a subscript stays one even with
        // a raised offset.
        const int offset = CharOffsetHalfPoints(cf);
        const char* shift = nullptr;
        if (cf.verticalAlignment() == QTextCharFormat::AlignSubScript || offset < 0) {
            shift = "sub";
        } else if (cf.verticalAlignment() == QTextCharFormat::AlignSuperScript || offset > 0) {
            shift = "sup";
        }
        if (shift != nullptr) {
            m_out += QLatin1Char('<') + QLatin1String(shift) + QLatin1Char('>');
        }
        m_out += QStringLiteral("<span style=\"") + RunStyle(cf) + QStringLiteral("\">") + escaped +
                 QStringLiteral("</span>");
        if (shift != nullptr) {
            m_out += QStringLiteral("</") + QLatin1String(shift) + QLatin1Char('>');
        }
        return true;
    }

    static QString RunStyle(const QTextCharFormat& cf) {
        QString style;
        QString family = FormatFace(cf);
        if (!family.isEmpty()) {
            // The name stands in single quotes inside a double-quoted attribute, where either
            // quote would end it early.
            family.remove(QLatin1Char('"')).remove(QLatin1Char('\''));
            style += QStringLiteral("font-family:'%1';").arg(family);
        }
        if (cf.fontPointSize() > 0) {
            style += QStringLiteral("font-size:%1pt;").arg(cf.fontPointSize());
        }
        if (cf.fontWeight() >= QFont::Bold) {
            style += QStringLiteral("font-weight:bold;");
        }
        if (cf.fontItalic()) {
            style += QStringLiteral("font-style:italic;");
        }
        if (cf.fontUnderline() || cf.fontStrikeOut()) {
            style += QStringLiteral("text-decoration:");
            style += cf.fontUnderline() ? QStringLiteral(" underline") : QString();
            style += cf.fontStrikeOut() ? QStringLiteral(" line-through") : QString();
            style += QLatin1Char(';');
        }
        if (cf.hasProperty(QTextFormat::ForegroundBrush) &&
            cf.foreground().style() != Qt::NoBrush) {
            style += QStringLiteral("color:%1;").arg(cf.foreground().color().name());
        }
        return style;
    }

    int m_nStart;
    int m_nEnd;
};

} // namespace

// A negative end means the end of the document. The last position leaves out the final paragraph
// mark, which characterCount includes, so an empty document counts 1 and gives 0. Both ends are
// clamped, the end never before the start, and an empty range gives a page with an empty body.
QString RangeToHtml(const QTextDocument& doc, int start, int end) {
    const int last = std::max(0, doc.characterCount() - 1);
    const int from = std::clamp(start, 0, last);
    const int to = end < 0 ? last : std::clamp(end, from, last);
    HtmlWriter writer(from, to);
    writer.m_out.reserve((to - from) * 3);
    writer.m_out += QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
                                   "</head><body>\n");
    if (from < to) {
        writer.WriteFrame(*doc.rootFrame());
    }
    writer.m_out += QStringLiteral("</body></html>\n");
    return writer.m_out;
}
