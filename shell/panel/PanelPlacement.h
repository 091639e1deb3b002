#pragma once
// Where a panel goes under its status-item button. Pure; every rectangle here is in
// y-up screen coordinates (origin at the bottom-left of the primary screen, so a
// rectangle's maximum y is its top edge); the panel converts with YUpCoordinates.
//
// The panel is centred under the button, kept 8 pt inside the screen's sides, and
// its top edge sits 2 pt under the button. Without a bottom clearance it keeps 8 pt
// inside the full screen and is pushed up rather than shortened; with one, its
// bottom stays that far above the visible frame's bottom and it is shortened.
// A pinned top-left corner (a resize-capable panel while shown) overrides the
// button: later sizes grow or shrink it downwards and to the right.
//
// A tray anchor (a tray icon, or the screen corner standing in for it) keeps the
// panel inside the visible frame instead: 8 pt inside its sides, 2 pt off the
// anchor, and above the anchor when the anchor sits in the lower half of the visible
// frame (a tray at the bottom of the screen), the bottom clearance then kept under
// the visible frame's top.
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>

namespace quillon {

struct PanelPlacementInput {
    QRectF anchor;        // the button on screen
    QRectF screenFrame;   // the button's screen
    QRectF visibleFrame;  // that screen without menu bar and task bar
    double scale = 1;     // the screen's device pixel ratio
    QSizeF contentSize;
    std::optional<double> bottomClearance;
    std::optional<QPointF> pinnedTopLeft;  // (minimum x, maximum y) of the frame when shown
    bool trayAnchor = false;
};

QRectF placePanel(const PanelPlacementInput& input);

// The tallest content that fits under `anchor` above the clearance, at least 1
// (for a tray anchor low on the screen: above it, under the clearance at the top).
// `pinnedTop` is the pinned corner's y, used instead of the button when given.
double maximumPanelContentHeight(const QRectF& anchor, const QRectF& visibleFrame, double scale, double bottomClearance,
                                 std::optional<double> pinnedTop, bool trayAnchor = false);

}  // namespace quillon
