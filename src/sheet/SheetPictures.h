#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

// The program's own pictures, painted in code so they stay sharp at any scale. Icons hold
// 1x and 2x renderings of each size they are used at.

// Locality tree images: 0 globe (first level), 1 diamond (intermediate), 2 crossed hammers
// (last level).
QIcon LocalityTreeIcon(int nImage);
QIcon GlobeIcon();
QIcon DiamondIcon();
QIcon HammersIcon();

// An article: a page with a red letter A, at 16 and 32 pixels.
QIcon ArticleIcon();

// The light bulb at the left of the tip of the day, `nSize` logical pixels square.
QPixmap TipBulbPixmap(int nSize, qreal dDevicePixelRatio);

// The Search page's items, at 32 and 48 pixels: a tile with the item's mark ("Fe" for the
// elements, a crystal for the system, and so on) in the colour given.
QIcon SearchItemIcon(const QString& strMark, const QColor& colour);
