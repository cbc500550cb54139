/*
 * Builds the clipboard data for a copied range and pastes the program's own embedded objects.
 * Copying offers the range as RTF, plain text and HTML, then a CEmbeddedItem adds the object
 * formats to the same data. Pasting takes only the embedded-object format, and a false result
 * leaves the data to the caller.
 */
#include "ViewClipboard.h"

#include "docview/CEmbeddedItem.h"
#include "docview/COrvane32Doc.h"
#include "docview/COrvane32View.h"
#include "docview/RangeRendering.h"
#include "docview/ScopedWaitCursor.h"
#include "richtext/qt/DisplayBreaks.h"
#include "richtext/qt/RangeHtmlWriter.h"
#include "richtext/qt/RichTextOps.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

QMimeData* CreateRangeClipboardData(COrvane32View& view, const QTextCursor& range) {
    const int start = range.selectionStart();
    const int end = range.selectionEnd();
    // One object selected alone: the control's own data describes it best.
    if (end - start == 1 && RangeHasObject(range)) {
        return nullptr;
    }
    ScopedWaitCursor wait;
    auto* data = new QMimeData;
    const auto rtf = std::make_shared<const std::string>(SaveSelectionRtf(range));
    const QByteArray rtfBytes(rtf->data(), static_cast<qsizetype>(rtf->size()));
    data->setData(QStringLiteral("text/rtf"), rtfBytes);
    data->setData(QStringLiteral("application/rtf"), rtfBytes);
    QString text = TextWithoutDisplayBreaks(range);
    // Qt marks paragraph ends with U+2029, line breaks with U+2028 and objects with U+FFFC; plain
    // text gets newlines for the first two and nothing for objects.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.remove(QChar::ObjectReplacementCharacter);
    data->setText(text);

    data->setHtml(RangeToHtml(*view.document(), start, end));

    CEmbeddedItem item(*view.GetDocument(), start, end);
    // The item shares the RTF string made above through the shared pointer.
    item.m_pRichData = rtf;
    item.AddObjectFormats(*data, view.PictureRatio());
    return data;
}

bool PasteEmbeddedObject(COrvane32View& view, const QMimeData& data) {
    if (data.hasFormat(CEmbeddedItem::kTextAndObjectsMime) ||
        !data.hasFormat(CEmbeddedItem::kEmbeddedObjectMime)) {
        return false;
    }
    std::string rtf;
    if (!CEmbeddedItem::ReadEmbedSourceData(data.data(CEmbeddedItem::kEmbeddedObjectMime), rtf)) {
        return false;
    }
    QTextCursor cursor = view.textCursor();
    if (!InsertRtfAtCursor(cursor, rtf)) {
        return false;
    }
    // The insertion worked on a copy of the view's cursor, so the view follows only when it is set
    // back.
    view.setTextCursor(cursor);
    return true;
}
