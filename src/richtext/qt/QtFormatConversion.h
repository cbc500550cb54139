#pragma once

#include "richtext/RtfSink.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextFormat>

class QFont;

// Properties of our own that keep what Qt's formats cannot say exactly, so text read from
// RTF is written back as it came.
namespace RichTextProperty {
constexpr int kOffsetHalfPoints = QTextFormat::UserProperty + 0x5201;
constexpr int kUnderlineKind = QTextFormat::UserProperty + 0x5202;
constexpr int kFontFamily = QTextFormat::UserProperty + 0x5203;
constexpr int kFontPitch = QTextFormat::UserProperty + 0x5204;
constexpr int kFontCharset = QTextFormat::UserProperty + 0x5205;
constexpr int kKeepNext = QTextFormat::UserProperty + 0x5206;
constexpr int kPictureKind = QTextFormat::UserProperty + 0x5207;
constexpr int kPictureData = QTextFormat::UserProperty + 0x5208;
constexpr int kPictureWidth = QTextFormat::UserProperty + 0x5209;
constexpr int kPictureHeight = QTextFormat::UserProperty + 0x520A;
constexpr int kLineSpacing = QTextFormat::UserProperty + 0x520B;
constexpr int kCellBorder = QTextFormat::UserProperty + 0x520C;
constexpr int kDisplayBreak = QTextFormat::UserProperty + 0x520D; // see DisplayBreaks.h
constexpr int kNamedFace = QTextFormat::UserProperty + 0x520E;    // see DisplayFace.h
} // namespace RichTextProperty

// Layout units of QTextDocument are pixels at 96 per inch: 15 twips each.
constexpr double kTwipsPerPixel = 15.0;

QTextCharFormat ToQtCharFormat(const RtfCharFormat& cf);
// `defaultFont` answers for what the format leaves unset.
RtfCharFormat FromQtCharFormat(const QTextCharFormat& cf, const QFont& defaultFont);

QTextBlockFormat ToQtBlockFormat(const RtfParaFormat& pf);
RtfParaFormat FromQtBlockFormat(const QTextBlockFormat& bf);
