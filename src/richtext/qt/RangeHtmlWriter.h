#pragma once

#include <QString>

class QTextDocument;

// The characters [start, end) of a document as HTML for other programs' paste: paragraphs
// with their alignment and indents, runs with face, size, weight, slant, lines and colour,
// tables, and sub- and superscripts as <sub> and <sup>, shifted baselines included, which
// Qt's own HTML leaves out. Read straight from the document: nothing is copied first.
QString RangeToHtml(const QTextDocument& doc, int start, int end);
