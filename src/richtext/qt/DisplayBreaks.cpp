/*
 * Splits long unbroken runs in a shown document with zero-width spaces, and drops those spaces
 * again when a selection's text is read. The kDisplayBreak property on a space's format tells it
 * from one that belongs to the text. Insertion sets that property and reading back tests it.
 */
#include "richtext/qt/DisplayBreaks.h"

#include "richtext/qt/QtFormatConversion.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

namespace {

constexpr char16_t kZeroWidthSpace = 0x200B;

bool IsBreakOpportunity(QChar c) {
    return c.isSpace() || c == QChar(kZeroWidthSpace);
}

// Offsets in `text` after which a break goes; never inside a surrogate pair.
std::vector<int> BreakOffsets(const QString& text) {
    std::vector<int> lstAt;
    int nRun = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (IsBreakOpportunity(text[i])) {
            nRun = 0;
            continue;
        }
        ++nRun;
        // Counts UTF-16 units: 3000 letters give offsets 1024 and 2048. If unit 1024 is the first
        // half of a pair, the break waits one unit and lands after the pair.
        if (nRun >= kDisplayBreakRun && !text[i].isHighSurrogate()) {
            lstAt.push_back(i + 1);
            nRun = 0;
        }
    }
    return lstAt;
}

} // namespace

void AddDisplayBreaks(QTextDocument& doc) {
    QTextCursor cursor(&doc);
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block.length() <= kDisplayBreakRun) {
            continue;
        }
        const std::vector<int> lstAt = BreakOffsets(block.text());
        // From the end, so that the offsets before stay where they were.
        for (auto it = lstAt.rbegin(); it != lstAt.rend(); ++it) {
            cursor.setPosition(block.position() + *it);
            // The format of the character before the cursor, so the break looks like the text it
            // follows.
            QTextCharFormat cf = cursor.charFormat();
            cf.setProperty(RichTextProperty::kDisplayBreak, true);
            cursor.insertText(QString(QChar(kZeroWidthSpace)), cf);
        }
    }
}

bool IsDisplayBreak(const QTextCharFormat& cf) {
    return cf.boolProperty(RichTextProperty::kDisplayBreak);
}

QString TextWithoutDisplayBreaks(const QTextCursor& range) {
    const QString text = range.selectedText();
    const QTextDocument* doc = range.document();
    if (doc == nullptr || !text.contains(QChar(kZeroWidthSpace))) {
        return text;
    }
    const int start = range.selectionStart();
    QTextCursor probe(const_cast<QTextDocument*>(doc));
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QChar(kZeroWidthSpace) && doc->characterAt(start + i) == text[i]) {
            // charFormat() describes the character before the cursor, hence the position just past
            // the space. An unmarked space is text and stays.
            probe.setPosition(start + i + 1);
            if (IsDisplayBreak(probe.charFormat())) {
                continue;
            }
        }
        out += text[i];
    }
    return out;
}
