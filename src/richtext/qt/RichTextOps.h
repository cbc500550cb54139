#pragma once

#include "richtext/qt/ShownFormat.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>

#include <string>
#include <string_view>

class QString;
class QTextCursor;
class QTextDocument;

// What the report view asks of its text control, over QTextDocument.

// Replaces the whole content with the RTF; false when the text is not RTF (it is still
// shown as far as it could be read). The text takes its formats as `shown` maps them.
bool LoadRtfIntoDocument(QTextDocument& doc, std::string_view rtf, const ShownFormat& shown = {});
// The same, giving the memory of `rtf` back as it is read (RtfReader::ReadUsingUp); `rtf` is
// left empty.
bool LoadRtfIntoDocumentUsingUp(QTextDocument& doc, std::string& rtf,
                                const ShownFormat& shown = {});
// Replaces the cursor's selection with the RTF; the cursor ends after the inserted text.
bool InsertRtfAtCursor(QTextCursor& cursor, std::string_view rtf);

std::string SaveRtf(const QTextDocument& doc);
std::string SaveSelectionRtf(const QTextCursor& cursor);

// Plain text as Windows-1252 bytes with CR LF between paragraphs.
std::string SaveText(const QTextDocument& doc);
std::string SaveSelectionText(const QTextCursor& cursor);
// Replaces the whole content with the text of a text file: UTF-8 when its bytes are valid
// UTF-8, else Windows-1252 (DecodeTextFile).
void LoadTextIntoDocument(QTextDocument& doc, std::string_view bytes);

// A character format with the fields a rich-edit CHARFORMAT carries: face, height, no
// effects, no offset, automatic colour.
QTextCharFormat MakeCharFormat(const QString& strFace, int nHeightTwips);
// The default paragraph format: left aligned, no indents, no tab stops.
QTextBlockFormat MakeBlockFormat();

// The baseline shift of a run in half-points (\up positive, \dn negative), kept exactly
// beside Qt's relative baseline offset.
int CharOffsetHalfPoints(const QTextCharFormat& cf);
void SetCharOffsetHalfPoints(QTextCharFormat& cf, int nHalfPoints);

// The format of the first character of the range (of the character before an empty one).
QTextCharFormat ReadCharFormat(const QTextCursor& range);
QTextBlockFormat ReadBlockFormat(const QTextCursor& range);

// Effects (bold, italic, underline, strikeout), height, offset, colour, pitch and family, and
// face (exact, case-sensitive) must be equal; the character set is not compared.
bool SameCharFormat(const QTextCharFormat& a, const QTextCharFormat& b);
// Indents, tab stops and numbering must be equal; the alignment is not compared.
bool SameBlockFormat(const QTextBlockFormat& a, const QTextBlockFormat& b);

// Every character of the range (or the insertion format of an empty range) matches.
bool RangeHasCharFormat(const QTextCursor& range, const QTextCharFormat& cf);
// Every paragraph the range touches matches, and none is part of a list.
bool RangeHasBlockFormat(const QTextCursor& range, const QTextBlockFormat& pf);
// Pictures, tables or other objects lie in the range.
bool RangeHasObject(const QTextCursor& range);
// The whole text carries exactly these formats and holds no object.
bool DocumentHasOnlyFormat(const QTextDocument& doc, const QTextCharFormat& cf,
                           const QTextBlockFormat& pf);

// Replace (not merge) the formats of the range.
void ApplyCharFormat(QTextCursor& range, const QTextCharFormat& cf);
void ApplyBlockFormat(QTextCursor& range, const QTextBlockFormat& pf);
// The whole text and the document's default take these formats; undo history and the
// modified flag are cleared.
void ApplyDefaultFormat(QTextDocument& doc, const QTextCharFormat& cf, const QTextBlockFormat& pf);
