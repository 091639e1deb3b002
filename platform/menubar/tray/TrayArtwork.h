#pragma once
// The pictures of a status item in a tray icon. A tray host shows square icons of
// the size it likes (often 16 to 24 px, more on large panels) and picks the nearest
// of the sizes the icon offers, so every picture is drawn for each side in
// `iconSides`, in device pixels: a square form (a figure drawn for that size) where
// the item has one, else the button's content drawn at its natural size and scaled
// down (never up) into a square of the icon size, centred.
#include <QColor>
#include <QImage>
#include <array>

#include "platform/menubar/StatusCellLayout.h"
#include "platform/menubar/StatusSquareForm.h"

namespace quillon::tray {

// The size the pictures are laid out at, in device-independent pixels.
inline constexpr double iconSize = 22;
// The sides, in device pixels, each icon is drawn at.
inline constexpr std::array<int, 5> iconSides{16, 22, 24, 32, 48};

// The button's content drawn into a square of `side` device pixels.
QImage trayArtwork(const StatusCellContent& content, const StatusImage& image, int side, const QColor& ink);
// A picture already drawn (a module's own view) fitted the same way.
QImage fitIntoSquare(const QImage& picture, int side);
// `icon` (light ink) with a dark edge around everything drawn, for a bar whose colour
// is unknown: the light glyph reads on dark bars, its edge on light ones, and both on
// mid-grey. The edge is about a sixteenth of the side wide (at least a pixel).
QImage withDarkEdge(const QImage& icon);
// The square form drawn for `side`, tinted with `ink` when it is a template; always
// exactly side × side (a drawing of another size is fitted into the square).
QImage squareFormArtwork(const StatusSquareForm& form, int side, const QColor& ink);

}  // namespace quillon::tray
