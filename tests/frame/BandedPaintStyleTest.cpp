// The tiled style paints the tool bar and the scroll bars pixel for pixel as the application's
// style does, on light and dark palettes; at the other pixel ratios, where it paints them
// whole, as well.
#include "frame/BandedPaintStyle.h"

#include "frame/ApplicationStyle.h"

#include "GuiTestApplication.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QPalette>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Renders the widget off screen at the given pixel ratio. The image is allocated in device pixels,
// so a widget 700 wide takes 1050 columns at ratio 1.5, and the ratio set on the image lets the
// painter keep working in the widget's logical coordinates.
QImage Rendered(QWidget& widget, qreal dRatio) {
    QImage image(widget.size() * dRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dRatio);
    // A new QImage holds undefined pixels. With the fill both renderings start alike, and an area
    // that just one style leaves unpainted shows up as a magenta difference.
    image.fill(Qt::magenta);
    widget.render(&image);
    return image;
}

// The pixels where the two images differ, as text for the failure message.
std::string FirstDifferences(const QImage& a, const QImage& b) {
    // The bounds come from the first image alone, so the second must be at least as large; the
    // test asserts an unchanged geometry before it gets here. Both loops check the count, so the
    // scan ends at the fifth difference.
    std::string text;
    int nShown = 0;
    for (int y = 0; y < a.height() && nShown < 5; ++y) {
        for (int x = 0; x < a.width() && nShown < 5; ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                text += " (" + std::to_string(x) + "," + std::to_string(y) + ": " +
                        QColor::fromRgba(a.pixel(x, y)).name(QColor::HexArgb).toStdString() + " " +
                        QColor::fromRgba(b.pixel(x, y)).name(QColor::HexArgb).toStdString() + ")";
                ++nShown;
            }
        }
    }
    return text;
}

struct Subject {
    const char* pszName;
    // Builds the window and returns the widget that takes the style.
    QWidget* (*build)(QMainWindow& window);
};

// The bar is a child of the window, so the returned pointer is good for as long as the window
// lives and nobody else deletes it.
QWidget* ToolBarAt(QMainWindow& window, Qt::ToolBarArea area) {
    auto* pBar = new QToolBar(&window);
    for (const char* pszText : {"Open", "Save", "Print"}) {
        pBar->addAction(QString::fromLatin1(pszText));
    }
    window.addToolBar(area, pBar);
    window.resize(700, 500);
    return pBar;
}

QWidget* TopToolBar(QMainWindow& window) {
    return ToolBarAt(window, Qt::TopToolBarArea);
}

QWidget* LeftToolBar(QMainWindow& window) {
    return ToolBarAt(window, Qt::LeftToolBarArea);
}

QScrollBar* ScrollBar(QMainWindow& window, Qt::Orientation orientation, int nValue = 1200,
                      int nLength = 650) {
    auto* pBar = new QScrollBar(orientation, &window);
    // The range has to be set before the value: a slider clamps its value to the current range,
    // and with the default maximum of 99 a value of 1200 would be cut down.
    pBar->setRange(0, 5000);
    pBar->setPageStep(700);
    pBar->setValue(nValue);
    window.setCentralWidget(pBar);
    // The bar is the central widget and fills the window, so the window's size decides the bar's:
    // 16 across and nLength along.
    window.resize(orientation == Qt::Vertical ? 16 : nLength,
                  orientation == Qt::Vertical ? nLength : 16);
    return pBar;
}

QWidget* VerticalScrollBar(QMainWindow& window) {
    return ScrollBar(window, Qt::Vertical);
}

QWidget* HorizontalScrollBar(QMainWindow& window) {
    return ScrollBar(window, Qt::Horizontal);
}

// The slider against either arrow, and a bar so short that arrows and slider share columns.
QWidget* HorizontalScrollBarAtStart(QMainWindow& window) {
    return ScrollBar(window, Qt::Horizontal, 0);
}

QWidget* HorizontalScrollBarAtEnd(QMainWindow& window) {
    return ScrollBar(window, Qt::Horizontal, 5000, 613);
}

QWidget* ShortHorizontalScrollBar(QMainWindow& window) {
    return ScrollBar(window, Qt::Horizontal, 2500, 61);
}

} // namespace

// Each combination of subject, palette and ratio gets a fresh window, 7 x 2 x 3 = 42 in all. The
// same widget is rendered first with the plain style and then with the banded one, so the style is
// the only thing that changes between the two images.
TEST(BandedPaintStyleTest, PaintsAsTheApplicationStyleDoes) {
    EnsureApplication();
    const Subject subjects[] = {{"top tool bar", TopToolBar},
                                {"left tool bar", LeftToolBar},
                                {"vertical scroll bar", VerticalScrollBar},
                                {"horizontal scroll bar", HorizontalScrollBar},
                                {"horizontal scroll bar at its start", HorizontalScrollBarAtStart},
                                {"horizontal scroll bar at its end", HorizontalScrollBarAtEnd},
                                {"short horizontal scroll bar", ShortHorizontalScrollBar}};
    // The window colours have lightness 239 and 54, on either side of the 128 that picks the word
    // in the trace.
    const QPalette palettes[] = {QPalette(QColor(0xEF, 0xEF, 0xEF)),
                                 QPalette(QColor(0x31, 0x36, 0x3B))};
    // QWidget::setStyle takes no ownership, so both styles are made outside the loops and outlast
    // every window that uses them.
    BandedPaintStyle style;
    // The same style untiled, set the same way.
    const std::unique_ptr<QStyle> pPlain(QStyleFactory::create(ApplicationStyle::BaseKey()));
    for (const Subject& subject : subjects) {
        for (const QPalette& palette : palettes) {
            for (qreal dRatio : {1.0, 1.5, 2.0}) {
                SCOPED_TRACE(std::string(subject.pszName) + " at " + std::to_string(dRatio) +
                             (palette.window().color().lightness() < 128 ? ", dark" : ", light"));
                QMainWindow window;
                window.setPalette(palette);
                QWidget* pWidget = subject.build(window);
                pWidget->setStyle(pPlain.get());
                window.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
                const QRect rcBefore = pWidget->geometry();
                const QImage expected = Rendered(*pWidget, dRatio);
                pWidget->setStyle(&style);
                // A change of style can post layout requests; they are handled here so that the
                // geometry compared next is the settled one.
                QApplication::processEvents();
                ASSERT_EQ(pWidget->geometry(), rcBefore);
                const QImage tiled = Rendered(*pWidget, dRatio);
                // The text after the check is built just when the check fails, so matching images
                // cost no pixel scan.
                EXPECT_TRUE(expected == tiled) << "differ at" << FirstDifferences(expected, tiled);
            }
        }
    }
}
