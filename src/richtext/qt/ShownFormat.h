#pragma once

#include <QTextCharFormat>

#include <functional>

// How a view shows the format of text read into its document (its zoom, its palette): asked
// once per distinct format of the text, never for paragraph marks. Empty: as read.
using ShownFormat = std::function<QTextCharFormat(const QTextCharFormat&)>;
