#pragma once
// The picture of a status item squeezed into a tray icon: the button's content
// drawn at its natural size, then scaled down (never up) into a square of the
// icon size, centred. Tray hosts draw square icons only.
#include <QColor>
#include <QImage>

#include "platform/menubar/StatusCellLayout.h"

namespace quillon::tray {

inline constexpr double iconSize = 22;

QImage trayArtwork(const StatusCellContent& content, const StatusImage& image, double scale, const QColor& ink);
// A picture already drawn (a module's own view) fitted the same way.
QImage fitIntoSquare(const QImage& picture, double scale);

}  // namespace quillon::tray
