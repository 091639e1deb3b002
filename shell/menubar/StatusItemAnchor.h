#pragma once
// What a panel opened from a status item points at, on screen (Qt's y-down
// coordinates), and the screen that holds it.
// - A bar with item windows (the strip): the button's frame, on its window's screen.
// - A bar without (the tray): the place the bar reports for the item (the icon's
//   geometry, or the position of its last activation) on the screen that holds it;
//   else, and when that place lies on no screen, the top-right corner of the primary
//   screen's available area (an empty-height rectangle as wide as the bar is thick,
//   along the area's top edge).
// None without a button, without a window on the strip, or without any screen.
#include <QRectF>
#include <QString>
#include <optional>

#include "platform/menubar/ScreenInfo.h"

namespace quillon {

class StatusBar;
class StatusButton;

struct StatusItemAnchor {
    enum class Source { button, iconGeometry, activation, screenCorner };

    QRectF rect;
    ScreenInfo screen;
    Source source = Source::button;

    // Set for tray anchors: the panel may open above the anchor when it sits low on
    // its screen (a tray at the bottom), and stays inside the available area.
    bool isTrayAnchor() const { return source != Source::button; }
    // Where the tray's icon really is (its geometry or an activation), as opposed to
    // the screen corner standing in for it.
    bool marksTheIcon() const { return source == Source::iconGeometry || source == Source::activation; }
};

std::optional<StatusItemAnchor> statusItemAnchor(const StatusButton* button, const StatusBar& bar);

// "button", "icon_geometry", "activation", "screen_corner", as the event log writes it.
QString anchorSourceText(StatusItemAnchor::Source source);

}  // namespace quillon
