/*
 * Flips rectangles and whole screens between y-down and y-up by measuring from the primary
 * screen's bottom edge, which forScreens takes from the list's first entry.
 */
#include "platform/menubar/YUpCoordinates.h"

namespace quillon {

YUpCoordinates YUpCoordinates::forScreens(const QList<ScreenInfo>& screens) {
    if (screens.isEmpty()) return YUpCoordinates(0);
    const QRectF& primary = screens.first().frame;
    return YUpCoordinates(primary.y() + primary.height());
}

QRectF YUpCoordinates::toYUp(const QRectF& yDown) const {
    // The bottom edge becomes the new y: with bottom_ 900, y 24 and height 876 give 0.
    return {yDown.x(), bottom_ - (yDown.y() + yDown.height()), yDown.width(), yDown.height()};
}

QRectF YUpCoordinates::toYDown(const QRectF& yUp) const {
    return {yUp.x(), bottom_ - (yUp.y() + yUp.height()), yUp.width(), yUp.height()};
}

ScreenInfo YUpCoordinates::toYUp(const ScreenInfo& screen) const {
    ScreenInfo converted = screen;
    converted.frame = toYUp(screen.frame);
    converted.visibleFrame = toYUp(screen.visibleFrame);
    return converted;
}

}  // namespace quillon
