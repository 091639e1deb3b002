#pragma once
// One screen as the menu bar reports it, in Qt's y-down virtual-desktop coordinates.
// The visible frame leaves out the menu-bar band on the screen that carries it.
#include <QRectF>
#include <QString>

namespace quillon {

struct ScreenInfo {
    QString name;            // stands in for the screen number
    QRectF frame;            // QScreen::geometry()
    QRectF visibleFrame;     // available geometry minus the bar's band
    double scale = 1;        // device pixel ratio
    double refreshRate = 60; // highest refresh rate in Hz
    double topSafeAreaInset = 0;  // no camera housings here

    bool operator==(const ScreenInfo&) const = default;
};

}  // namespace quillon
