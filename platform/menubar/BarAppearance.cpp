/*
 * Maps the appearance to fixed colours; anything but dark gets the light one.
 */
#include "platform/menubar/BarAppearance.h"

namespace quillon {

QColor barInkColor(BarAppearance appearance) {
    return appearance == BarAppearance::dark ? QColor(255, 255, 255) : QColor(0, 0, 0);
}

QColor barBackgroundColor(BarAppearance appearance) {
    return appearance == BarAppearance::dark ? QColor(38, 38, 40) : QColor(238, 238, 240);
}

// Translucent over what is behind it: alpha 56 of 255 is about 22%, 36 about 14%.
QColor barHighlightColor(BarAppearance appearance) {
    return appearance == BarAppearance::dark ? QColor(255, 255, 255, 56) : QColor(0, 0, 0, 36);
}

}  // namespace quillon
