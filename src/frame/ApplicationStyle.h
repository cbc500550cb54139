#pragma once

#include <QProxyStyle>

// The application's style: the one Qt would use, with the arrows of the menu bar's and the
// tool bar's overflow buttons painted like the program's other pictures. The style's own arrows
// are image files, and the first image file read loads every image-format plugin Qt has, about
// two milliseconds of start-up that nothing else on the first screen needs.
class ApplicationStyle final : public QProxyStyle {
    Q_OBJECT

public:
    // Makes this the application's style, unless it is already.
    static void Install();
    // The key of the style under it, for another copy of that style.
    static QString BaseKey();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* pOption,
                       const QWidget* pWidget) const override;

private:
    explicit ApplicationStyle(QStyle* pBase);
};
