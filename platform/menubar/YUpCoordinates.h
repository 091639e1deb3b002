#pragma once
// The one place where Qt's y-down screen coordinates meet formulas written for a
// y-up screen whose origin is the bottom-left of the primary screen. With B the
// primary screen's bottom edge (top + height) in Qt's virtual desktop:
//   point:     y_up = B - y_down
//   rectangle: y_up = B - (y_down + height)
// Both directions use the same formulas, so each conversion is its own inverse.
#include <QList>
#include <QPointF>
#include <QRectF>

#include "platform/menubar/ScreenInfo.h"

namespace quillon {

class YUpCoordinates {
public:
    explicit YUpCoordinates(double primaryBottom = 0) : bottom_(primaryBottom) {}
    // B from the primary screen (the first of `screens`); 0 when there is none.
    static YUpCoordinates forScreens(const QList<ScreenInfo>& screens);

    double primaryBottom() const { return bottom_; }

    QPointF toYUp(QPointF yDown) const { return {yDown.x(), bottom_ - yDown.y()}; }
    QPointF toYDown(QPointF yUp) const { return {yUp.x(), bottom_ - yUp.y()}; }
    QRectF toYUp(const QRectF& yDown) const;
    QRectF toYDown(const QRectF& yUp) const;
    // A screen with both its frames converted.
    ScreenInfo toYUp(const ScreenInfo& screen) const;

private:
    double bottom_;
};

}  // namespace quillon
