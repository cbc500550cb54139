#pragma once

#include <QIcon>

#include <functional>

class QPainter;

// An icon drawn by code in a fixed design grid and scaled to whatever size is asked for, so it
// stays sharp at every device pixel ratio.
using IconPainter = std::function<void(QPainter&)>;

QIcon MakePaintedIcon(IconPainter painter, int nGridWidth, int nGridHeight);

// Pictures of the toolbar buttons (19 by 18 design units); an empty icon for unknown ids.
QIcon ToolbarIcon(int nId);
// The program's icon: a quartz crystal on a rounded tile.
QIcon ApplicationIcon();
// The application picture alone, drawn into a square of nSize device-independent pixels.
QPixmap ApplicationPicture(int nSize, qreal dDevicePixelRatio);
