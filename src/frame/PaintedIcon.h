#pragma once

#include "IconColours.h"

#include <QIcon>
#include <QPalette>

#include <functional>

class QPainter;

// An icon drawn by code in a fixed design grid and scaled to whatever size is asked for, so it
// stays sharp at every device pixel ratio. It is drawn afresh at every paint with the colours
// of the palette in force then.
using IconPainter = std::function<void(QPainter&, const IconColours&)>;
// The palette an icon is shown on; the application's when none is given.
using PaletteSource = std::function<QPalette()>;

QIcon MakePaintedIcon(IconPainter painter, int nGridWidth, int nGridHeight,
                      PaletteSource palette = {});

// Pictures of the toolbar buttons (19 by 18 design units); an empty icon for unknown ids.
QIcon ToolbarIcon(int nId, PaletteSource palette = {});
// The arrows of the toolbar's overflow button, pointing right (or down when `bVertical`): the
// style's own are drawn for a light bar and vanish on a dark one.
QIcon OverflowIcon(bool bVertical, PaletteSource palette = {});
// The program's icon: a quartz crystal on a rounded tile.
QIcon ApplicationIcon();
// The application picture alone, drawn into a square of nSize device-independent pixels.
QPixmap ApplicationPicture(int nSize, qreal dDevicePixelRatio);
