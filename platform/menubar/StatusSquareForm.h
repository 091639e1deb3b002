#pragma once
// A status item's picture for bars that show square icons only (the tray), drawn
// afresh for each side the host may pick, so that a figure stays legible at every
// size instead of a wide picture being shrunk into the square.
#include <QImage>
#include <QString>
#include <functional>

namespace quillon {

struct StatusSquareForm {
    // Names what the pictures show: a form with the same key draws the same pictures.
    QString key;
    // Ink in the alpha channel (black on transparent), tinted like template images.
    bool isTemplate = true;
    // The picture for a square of `side` device pixels (a ratio of 1).
    std::function<QImage(int side)> draw;
};

}  // namespace quillon
