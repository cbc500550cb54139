#pragma once

#include <QString>

class QTextCharFormat;
class QTextCursor;
class QTextDocument;

// Qt's line layout takes time that grows with the square of a run of text it finds nowhere to
// break in (a megabyte of one word takes minutes). Shown text therefore gets a zero-width
// space, marked as the view's own, after every kDisplayBreakRun characters of such a run.
// The marks live in the shown document only: saving and copying leave them out.
inline constexpr int kDisplayBreakRun = 1024;

// Adds the breaks to every paragraph that needs them. Call inside the load's edit block.
void AddDisplayBreaks(QTextDocument& doc);

// True for the format of a break that AddDisplayBreaks put in.
bool IsDisplayBreak(const QTextCharFormat& cf);

// The selected text as QTextCursor::selectedText() gives it, less the display breaks.
QString TextWithoutDisplayBreaks(const QTextCursor& range);
