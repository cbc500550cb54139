/*
 * Loads RTF and plain text into a document, saves both out again, and reads, compares and applies
 * formats on ranges. RTF comes in through a reader that drives a builder over a cursor, plain text
 * through a direct insert, each within one edit block; an exporter and TextOfRange do the reverse.
 * The range checks rest on SameCharFormat and SameBlockFormat, which decide when two formats count
 * as equal, and DocumentHasOnlyFormat combines those checks for a whole document.
 */
#include "richtext/qt/RichTextOps.h"

#include "platform/AnsiCodec.h"
#include "richtext/PlainText.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "richtext/qt/DisplayBreaks.h"
#include "richtext/qt/DisplayFace.h"
#include "richtext/qt/DocumentRtfExporter.h"
#include "richtext/qt/QtFormatConversion.h"
#include "richtext/qt/RtfDocumentBuilder.h"

#include <QFont>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextOption>
#include <QTextTable>

#include <algorithm>
#include <cmath>

namespace {

// Tab stops every half inch, as the rich-edit control sets them.
constexpr double kDefaultTabPixels = 720 / kTwipsPerPixel;

// Call before inserting: a change of the option lays the whole document out again.
void SetDefaultTabs(QTextDocument& doc) {
    // 720 twips at 15 to a pixel are 48 pixels. A document already set that way is left alone,
    // which spares it the new layout.
    QTextOption option = doc.defaultTextOption();
    if (option.tabStopDistance() == kDefaultTabPixels) {
        return;
    }
    option.setTabStopDistance(kDefaultTabPixels);
    doc.setDefaultTextOption(option);
}

bool ReadInto(RtfDocumentBuilder& builder, std::string_view rtf) {
    RtfReader reader(builder);
    return reader.Read(rtf).m_bRtf;
}

std::string TextOfRange(const QTextDocument& doc, int start, int end) {
    QTextCursor cursor(const_cast<QTextDocument*>(&doc));
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    QString text = TextWithoutDisplayBreaks(cursor);
    // Paragraph marks, cell boundaries and line breaks all come back as U+2029 or U+2028.
    text.replace(QChar::ParagraphSeparator, QChar('\n'));
    text.replace(QChar::LineSeparator, QChar('\n'));
    // Pictures and other objects stand in the text as this one character and have no plain-text
    // form.
    text.remove(QChar::ObjectReplacementCharacter);
    const QByteArray utf8 = text.toUtf8();
    return EncodeTextFile(
        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

QString FaceOf(const QTextCharFormat& cf) {
    return FormatFace(cf);
}

// Automatic comes back as an invalid colour, which does not equal a set one, so SameCharFormat
// tells automatic text from text set to black.
QColor ColorOf(const QTextCharFormat& cf) {
    if (!cf.hasProperty(QTextFormat::ForegroundBrush) || cf.foreground().style() == Qt::NoBrush) {
        return QColor(); // automatic
    }
    return cf.foreground().color();
}

// Replaces the whole content with what `read` reads into the builder it is given.
template <class Read>
bool LoadIntoDocument(QTextDocument& doc, const ShownFormat& shown, Read read) {
    // Undo is off while loading, and turning it off also drops the old history, so a load cannot
    // be undone; the caller's setting returns at the end. The tab option is set while the document
    // is empty, when a new layout costs little.
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    doc.clear();
    SetDefaultTabs(doc);
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    RtfDocumentBuilder builder(cursor, true, shown);
    const bool ok = read(builder);
    if (builder.HadLongParagraph()) {
        AddDisplayBreaks(doc);
    }
    cursor.endEditBlock();
    doc.setUndoRedoEnabled(undo);
    return ok;
}

} // namespace

// The old content is gone whatever the result, because the document is cleared before reading
// starts.
bool LoadRtfIntoDocument(QTextDocument& doc, std::string_view rtf, const ShownFormat& shown) {
    return LoadIntoDocument(doc, shown,
                            [rtf](RtfDocumentBuilder& builder) { return ReadInto(builder, rtf); });
}

bool LoadRtfIntoDocumentUsingUp(QTextDocument& doc, std::string& rtf, const ShownFormat& shown) {
    return LoadIntoDocument(doc, shown, [&rtf](RtfDocumentBuilder& builder) {
        RtfReader reader(builder);
        return reader.ReadUsingUp(rtf).m_bRtf;
    });
}

// The edit block makes the removal of the selection and the insertion one undo step. The selection
// goes before reading starts, so it is removed even when the result is false.
bool InsertRtfAtCursor(QTextCursor& cursor, std::string_view rtf) {
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    RtfDocumentBuilder builder(cursor, false);
    const bool ok = ReadInto(builder, rtf);
    cursor.endEditBlock();
    return ok;
}

std::string SaveRtf(const QTextDocument& doc) {
    RtfWriter writer;
    DocumentRtfExporter(doc).Export(writer);
    return writer.Finish();
}

std::string SaveSelectionRtf(const QTextCursor& cursor) {
    RtfWriter writer;
    if (cursor.document() != nullptr) {
        DocumentRtfExporter(*cursor.document(), cursor.selectionStart(), cursor.selectionEnd())
            .Export(writer);
    }
    return writer.Finish();
}

std::string SaveText(const QTextDocument& doc) {
    // The last paragraph has no mark of its own in a text file.
    return TextOfRange(doc, 0, std::max(0, doc.characterCount() - 1));
}

std::string SaveSelectionText(const QTextCursor& cursor) {
    if (cursor.document() == nullptr) {
        return {};
    }
    return TextOfRange(*cursor.document(), cursor.selectionStart(), cursor.selectionEnd());
}

void LoadTextIntoDocument(QTextDocument& doc, std::string_view bytes) {
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    QTextCursor start(&doc);
    // Plain text brings no formats, so those at the start of the old content are taken before
    // clear wipes them, and are then given to the new text.
    const QTextCharFormat cf = start.charFormat();
    const QTextBlockFormat pf = start.blockFormat();
    doc.clear();
    SetDefaultTabs(doc);
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    cursor.setBlockFormat(pf);
    cursor.setBlockCharFormat(cf);
    const std::string utf8 = DecodeTextFile(bytes);
    QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    // insertText begins a new paragraph at each of these; setting the first block's format
    // beforehand lets the later ones inherit it.
    text.replace(QChar('\n'), QChar::ParagraphSeparator);
    cursor.insertText(text, cf);
    AddDisplayBreaks(doc);
    cursor.endEditBlock();
    doc.setUndoRedoEnabled(undo);
}

// Weight and slant are set even to their plain values, because FromQtCharFormat takes a missing
// one from the default font, which may be bold or italic. A height of 240 twips gives 12 points.
QTextCharFormat MakeCharFormat(const QString& strFace, int nHeightTwips) {
    QTextCharFormat cf;
    SetFormatFace(cf, strFace.left(31));
    cf.setFontPointSize(nHeightTwips / 20.0);
    cf.setFontWeight(QFont::Normal);
    cf.setFontItalic(false);
    cf.setFontUnderline(false);
    cf.setFontStrikeOut(false);
    cf.setVerticalAlignment(QTextCharFormat::AlignNormal);
    return cf;
}

QTextBlockFormat MakeBlockFormat() {
    QTextBlockFormat pf;
    pf.setAlignment(Qt::AlignLeft);
    return pf;
}

int CharOffsetHalfPoints(const QTextCharFormat& cf) {
    return cf.intProperty(RichTextProperty::kOffsetHalfPoints);
}

// Zero clears both properties, since FromQtCharFormat would turn a leftover baseline shift back
// into an offset. The percentage is worked out from the size at the time of the call, so set the
// size first: 6 half points at 12 points, which also stands in for an unset size, give 25 percent.
void SetCharOffsetHalfPoints(QTextCharFormat& cf, int nHalfPoints) {
    if (nHalfPoints == 0) {
        cf.clearProperty(RichTextProperty::kOffsetHalfPoints);
        cf.clearProperty(QTextFormat::TextBaselineOffset);
        return;
    }
    cf.setProperty(RichTextProperty::kOffsetHalfPoints, nHalfPoints);
    const double points = cf.fontPointSize() > 0 ? cf.fontPointSize() : 12.0;
    cf.setBaselineOffset(100.0 * nHalfPoints / (points * 2.0));
}

// A cursor reports the format of the character before it. Stepping over one character therefore
// reads the first selected one and not the one ahead of the selection.
QTextCharFormat ReadCharFormat(const QTextCursor& range) {
    QTextCursor at(range);
    at.setPosition(range.selectionStart());
    if (range.hasSelection()) {
        at.movePosition(QTextCursor::NextCharacter);
    }
    return at.charFormat();
}

QTextBlockFormat ReadBlockFormat(const QTextCursor& range) {
    QTextCursor at(range);
    at.setPosition(range.selectionStart());
    return at.blockFormat();
}

// Compares with some tolerance: sizes to a twentieth of a point, weights as bold or not,
// underlines as present or absent whatever their kind. So 10.5 and 10.52 points are the same, both
// rounding to 210.
bool SameCharFormat(const QTextCharFormat& a, const QTextCharFormat& b) {
    return FaceOf(a) == FaceOf(b) &&
           std::lround(a.fontPointSize() * 20) == std::lround(b.fontPointSize() * 20) &&
           (a.fontWeight() > QFont::Medium) == (b.fontWeight() > QFont::Medium) &&
           a.fontItalic() == b.fontItalic() &&
           (a.underlineStyle() != QTextCharFormat::NoUnderline) ==
               (b.underlineStyle() != QTextCharFormat::NoUnderline) &&
           a.fontStrikeOut() == b.fontStrikeOut() &&
           CharOffsetHalfPoints(a) == CharOffsetHalfPoints(b) &&
           a.verticalAlignment() == b.verticalAlignment() && ColorOf(a) == ColorOf(b) &&
           a.isAnchor() == b.isAnchor() &&
           a.intProperty(RichTextProperty::kFontFamily) ==
               b.intProperty(RichTextProperty::kFontFamily) &&
           a.intProperty(RichTextProperty::kFontPitch) ==
               b.intProperty(RichTextProperty::kFontPitch);
}

// Both go through twips, so pixel fractions that round alike compare as equal. Only indents and
// tab stops decide.
bool SameBlockFormat(const QTextBlockFormat& a, const QTextBlockFormat& b) {
    const RtfParaFormat pa = FromQtBlockFormat(a);
    const RtfParaFormat pb = FromQtBlockFormat(b);
    return pa.m_nLeftIndent == pb.m_nLeftIndent && pa.m_nRightIndent == pb.m_nRightIndent &&
           pa.m_nFirstIndent == pb.m_nFirstIndent && pa.m_vecTabs == pb.m_vecTabs;
}

bool RangeHasCharFormat(const QTextCursor& range, const QTextCharFormat& cf) {
    const QTextDocument* doc = range.document();
    if (doc == nullptr) {
        return false;
    }
    const int start = range.selectionStart();
    const int end = range.selectionEnd();
    if (start == end) {
        return SameCharFormat(range.charFormat(), cf);
    }
    for (QTextBlock block = doc->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Fragments that only touch the range are skipped: one at 0 of length 5 does not
            // belong to a range from 5. Empty paragraphs have no fragments and so cannot make the
            // answer false.
            if (fragment.position() + fragment.length() <= start || fragment.position() >= end) {
                continue;
            }
            if (!SameCharFormat(fragment.charFormat(), cf)) {
                return false;
            }
        }
    }
    return true;
}

bool RangeHasBlockFormat(const QTextCursor& range, const QTextBlockFormat& pf) {
    const QTextDocument* doc = range.document();
    if (doc == nullptr) {
        return false;
    }
    const int start = range.selectionStart();
    const int end = range.selectionEnd();
    for (QTextBlock block = doc->findBlock(start); block.isValid(); block = block.next()) {
        // Being in a list counts as a difference, whatever the paragraph's own format says.
        if (block.textList() != nullptr || !SameBlockFormat(block.blockFormat(), pf)) {
            return false;
        }
        // Stops after the paragraph that holds the end, so an empty range still checks one
        // paragraph.
        if (block.position() + block.length() > end) {
            break;
        }
    }
    return true;
}

bool RangeHasObject(const QTextCursor& range) {
    const QTextDocument* doc = range.document();
    if (doc == nullptr) {
        return false;
    }
    const int start = range.selectionStart();
    const int end = range.selectionEnd();
    if (start == end) {
        return false;
    }
    for (QTextBlock block = doc->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        if (QTextCursor(block).currentTable() != nullptr) {
            return true;
        }
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.position() + fragment.length() <= start || fragment.position() >= end) {
                continue;
            }
            if (fragment.charFormat().isImageFormat() ||
                fragment.text().contains(QChar::ObjectReplacementCharacter)) {
                return true;
            }
        }
    }
    return false;
}

bool DocumentHasOnlyFormat(const QTextDocument& doc, const QTextCharFormat& cf,
                           const QTextBlockFormat& pf) {
    QTextCursor all(const_cast<QTextDocument*>(&doc));
    all.select(QTextCursor::Document);
    if (RangeHasObject(all) || !RangeHasBlockFormat(all, pf)) {
        return false;
    }
    if (!all.hasSelection()) {
        QTextCursor start(const_cast<QTextDocument*>(&doc));
        return SameCharFormat(start.charFormat(), cf);
    }
    return RangeHasCharFormat(all, cf);
}

// Without a selection, the block's character format serves an empty paragraph and the cursor's own
// format the next text inserted through this cursor.
void ApplyCharFormat(QTextCursor& range, const QTextCharFormat& cf) {
    if (range.hasSelection()) {
        range.setCharFormat(cf);
    } else {
        range.setBlockCharFormat(cf);
        range.setCharFormat(cf);
    }
}

void ApplyBlockFormat(QTextCursor& range, const QTextBlockFormat& pf) {
    range.setBlockFormat(pf);
}

void ApplyDefaultFormat(QTextDocument& doc, const QTextCharFormat& cf, const QTextBlockFormat& pf) {
    QFont font = doc.defaultFont();
    const QString face = FaceOf(cf);
    if (!face.isEmpty()) {
        font.setFamilies(QStringList{face});
    }
    if (cf.fontPointSize() > 0) {
        font.setPointSizeF(cf.fontPointSize());
    }
    doc.setDefaultFont(font);
    // setCharFormat reaches only selected characters, and an empty document has none; the block
    // character format covers text that is later put into empty paragraphs.
    QTextCursor all(&doc);
    all.select(QTextCursor::Document);
    all.setCharFormat(cf);
    all.setBlockFormat(pf);
    all.setBlockCharFormat(cf);
    QTextCursor start(&doc);
    start.setBlockCharFormat(cf);
    // Must come last, because the formatting above goes into the undo history and marks the
    // document as changed.
    doc.clearUndoRedoStacks();
    doc.setModified(false);
}
