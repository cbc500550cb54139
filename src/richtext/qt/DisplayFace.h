#pragma once

#include <QString>

class QTextCharFormat;

// Text keeps the face it names (the face saved, copied and compared), but is drawn in a face
// installed here. Documents name Windows faces; where one is missing and a face made to its
// measure is installed ("Times New Roman", "Liberation Serif"), the text is drawn in that face
// at once: a missing face sends every style and size of it through the font system's fallback
// search before it lands on the same face.

// The installed face drawn for `strFace`: its measure-compatible face when `strFace` itself
// is not installed and that face is, otherwise `strFace`.
QString DisplayFaceFor(const QString& strFace);

// Names `strFace` on the format and draws it in its display face.
void SetFormatFace(QTextCharFormat& cf, const QString& strFace);

// The face the format names, whatever face draws it; empty when it names none.
QString FormatFace(const QTextCharFormat& cf);
