/*
 * Renders the sheet's icons and the tip bulb at twice the scale and checks that each has the full
 * pixel size and enough painted pixels.
 */
#include <QImage>

#include "SheetTestSupport.h"
#include "sheet/SheetPictures.h"

namespace {

// Enough painted pixels to be a picture, not an empty or stray rendering.
int OpaquePixels(const QPixmap& pixmap) {
    const QImage image = pixmap.toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            n += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
        }
    }
    return n;
}

TEST(SheetPictures, IconsHaveSharpRenderingsAtTwiceTheScale) {
    // A QPixmap needs the GUI application to exist first.
    EnsureApplication();
    struct Case {
        const char* szName;
        QIcon icon;
    };
    const Case cases[] = {{"globe", LocalityTreeIcon(0)},
                          {"diamond", LocalityTreeIcon(1)},
                          {"hammers", LocalityTreeIcon(2)},
                          {"article", ArticleIcon()}};
    for (const Case& c : cases) {
        for (int nSize : {16, 32}) {
            const QPixmap pixmap = c.icon.pixmap(QSize(nSize, nSize), 2.0);
            EXPECT_EQ(pixmap.size(), QSize(nSize, nSize) * 2) << c.szName << " " << nSize;
            EXPECT_EQ(pixmap.devicePixelRatio(), 2.0) << c.szName;
            // A 16-pixel icon at scale 2 has 32 x 32 = 1024 pixels, so more than 256 of them, a
            // quarter, must be painted.
            EXPECT_GT(OpaquePixels(pixmap), nSize * nSize) << c.szName;
        }
    }
    const QPixmap bulb = TipBulbPixmap(48, 2.0);
    EXPECT_EQ(bulb.size(), QSize(96, 96));
    // More than 1152 of the 9216 pixels, an eighth.
    EXPECT_GT(OpaquePixels(bulb), 48 * 48 / 2);
}

} // namespace
