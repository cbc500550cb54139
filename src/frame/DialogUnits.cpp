/*
 * Measures a font once in the constructor and then scales dialog units to pixels with integer
 * arithmetic.
 */
#include "DialogUnits.h"

#include <QFontMetrics>

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics fm(font);
    // Average width over the 52 letters, rounded as the dialog manager rounds it.
    const int nLetters = fm.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Halves with rounding: letters 312 pixels wide in all give 12, then 13 / 2 = 6. The lower
    // bound of 1 keeps sizes from collapsing to zero.
    m_nBaseWidth = std::max(1, (nLetters / 26 + 1) / 2);
    m_nBaseHeight = std::max(1, fm.height());
}

int DialogUnits::X(int nUnits) const {
    // Adding half the divisor rounds to nearest: with a base width of 6, 5 units are 32 / 4 = 8
    // pixels.
    return (nUnits * m_nBaseWidth + 2) / 4;
}
int DialogUnits::Y(int nUnits) const {
    return (nUnits * m_nBaseHeight + 4) / 8;
}

QRect DialogUnits::Rect(int x, int y, int cx, int cy) const {
    return QRect(X(x), Y(y), X(cx), Y(cy));
}

QSize DialogUnits::Size(int cx, int cy) const {
    return QSize(X(cx), Y(cy));
}

QFont DialogUnits::SansSerif8() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}
