/*
 * Derives an icon's colours from a palette and adjusts coloured shapes until they stand out from
 * the background. FromPalette fills the four base colours; Accent and Tone then work from the ink
 * and background alone. Contrast is measured on linear light, while mixing is done on the stored
 * channel values.
 */
#include "IconColours.h"

#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {
// Undoes the sRGB transfer curve: a channel of 0.5 is about 0.21 in linear light.
double Linear(double dChannel) {
    return dChannel <= 0.04045 ? dChannel / 12.92 : std::pow((dChannel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& c) {
    return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) + 0.0722 * Linear(c.blueF());
}

QColor Mix(const QColor& a, const QColor& b, qreal dToB) {
    auto channel = [dToB](int x, int y) { return qRound(x + (y - x) * dToB); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()),
                  channel(a.blue(), b.blue()));
}

constexpr double kAccentContrast = 3.0;
} // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // The 0.05 keeps black from dividing by zero: white on black is 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IconColours::IsDark() const {
    // Dark is relative to the ink, with no fixed threshold.
    return Luminance(m_crBack) < Luminance(m_crInk);
}

QColor IconColours::Accent(const QColor& crAccent) const {
    const QColor hsl = crAccent.toHsl();
    const qreal dStep = IsDark() ? 0.04 : -0.04;
    // Lightness in small steps, so the hue survives as far as the contrast allows; black and
    // white are the end of the road.
    QColor c = crAccent;
    // A colour that already has the contrast comes back unchanged. If the next step would leave 0
    // to 1, the last colour tried is returned even though it falls short of the ratio.
    for (qreal dLightness = hsl.lightnessF(); ContrastRatio(c, m_crBack) < kAccentContrast;) {
        dLightness += dStep;
        if (dLightness < 0 || dLightness > 1) {
            break;
        }
        c = QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), dLightness, hsl.alphaF()).toRgb();
    }
    return c;
}

QColor IconColours::Tone(qreal dToInk) const {
    return Mix(m_crBack, m_crInk, dToInk);
}

IconColours IconColours::FromPalette(const QPalette& palette) {
    IconColours colours;
    // The active group is read whatever the window's state, so icons keep their colours when the
    // window loses focus.
    colours.m_crInk = palette.color(QPalette::Active, QPalette::ButtonText);
    colours.m_crBack = palette.color(QPalette::Active, QPalette::Button);
    colours.m_crPaper = palette.color(QPalette::Active, QPalette::Base);
    colours.m_crRule = Mix(colours.m_crPaper, colours.m_crInk, 0.5);
    return colours;
}
