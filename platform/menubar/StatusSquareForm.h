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
    // The picture for a square of `side` device pixels (a ratio of 1); none: the
    // button's own picture.
    std::function<QImage(int side)> draw;
    // The words the item shows beside its picture on a bar with room for them (a title
    // and its timer): a bar of square icons gives them as the icon's title and tooltip
    // instead of shrinking them into the square, so they change without a new picture.
    QString text;
};

}  // namespace quillon
