#pragma once

#include <QColor>

class QPalette;

// Contrast of two colours as the ratio of their relative luminances (1 to 21), the measure
// legibility guidelines use.
double ContrastRatio(const QColor& a, const QColor& b);

// The colours a painted icon is drawn with, taken from the palette it is shown on, so that the
// same drawing reads on a light and on a dark toolbar.
struct IconColours {
    QColor m_crInk;   // lines and outlines: the palette's button text
    QColor m_crBack;  // what the icon stands on: the palette's button colour
    QColor m_crPaper; // pages and sheets: the palette's base
    QColor m_crRule;  // the lines written on a page

    bool IsDark() const;
    // A coloured shape's colour as drawn on this background: made lighter on a dark one,
    // darker on a light one, keeping its hue, until it stands out by at least 3:1. Pale fills
    // that an ink outline carries do not go through here.
    QColor Accent(const QColor& crAccent) const;
    // A grey between the background (0) and the ink (1).
    QColor Tone(qreal dToInk) const;

    static IconColours FromPalette(const QPalette& palette);
};
