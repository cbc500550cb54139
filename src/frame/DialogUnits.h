#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

// Converts dialog-template units to pixels the way dialog templates always were: horizontal
// units are a quarter of the dialog font's average character width, vertical units an eighth
// of its character height.
class DialogUnits final {
public:
    explicit DialogUnits(const QFont& font);

    int X(int nUnits) const;
    int Y(int nUnits) const;
    QRect Rect(int x, int y, int cx, int cy) const;
    QSize Size(int cx, int cy) const;

    int BaseWidth() const { return m_nBaseWidth; }
    int BaseHeight() const { return m_nBaseHeight; }

    // "MS Sans Serif" 8 points as fontconfig resolves it, for templates that name it.
    static QFont SansSerif8();

private:
    int m_nBaseWidth;
    int m_nBaseHeight;
};
