/*
 * Works out the rectangle on screen that a panel opened from a status item points at, and the
 * screen holding it. The bar decides the route: one that reports geometry gives the button's own
 * frame or nothing, while for the other the reported place is tried first and a screen corner is
 * the fallback, so that route fails only when there are no screens. The source is kept with the
 * result and can be written as text.
 */
#include "shell/menubar/StatusItemAnchor.h"

#include <cmath>

#include "platform/menubar/StatusBar.h"
#include "platform/menubar/StatusButton.h"

namespace quillon {

namespace {

bool finiteRect(const QRectF& rect) {
    return std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width()) &&
           std::isfinite(rect.height());
}

StatusItemAnchor::Source sourceOf(StatusItemPlace::Source source) {
    return source == StatusItemPlace::Source::iconGeometry ? StatusItemAnchor::Source::iconGeometry
                                                           : StatusItemAnchor::Source::activation;
}

}  // namespace

std::optional<StatusItemAnchor> statusItemAnchor(const StatusButton* button, const StatusBar& bar) {
    if (!button) return std::nullopt;
    if (bar.reportsGeometry()) {
        const std::optional<StatusItemWindow> window = button->window();
        if (!window || !window->screen) return std::nullopt;
        const std::optional<QRectF> rect = button->convertToScreen(button->bounds());
        if (!rect) return std::nullopt;
        return StatusItemAnchor{*rect, *window->screen, StatusItemAnchor::Source::button};
    }
    const QList<ScreenInfo> screens = bar.screens();
    if (screens.isEmpty()) return std::nullopt;
    // A place with a NaN or infinite value is passed over and ends in the corner fallback.
    if (const std::optional<StatusItemPlace> place = button->reportedPlace(); place && finiteRect(place->rect)) {
        const QPointF centre = place->rect.center();
        for (const ScreenInfo& screen : screens) {
            // Testing the centre lets a rectangle without size match too.
            if (screen.frame.contains(centre)) return StatusItemAnchor{place->rect, screen, sourceOf(place->source)};
        }
    }
    const ScreenInfo& main = screens.first();
    const QRectF& area = main.visibleFrame;
    const double side = bar.thickness();
    // An available area spanning x 0 to 1440 with its top at 25, and a bar 22 thick, give x 1418,
    // y 25, width 22.
    return StatusItemAnchor{QRectF(area.right() - side, area.top(), side, 0), main, StatusItemAnchor::Source::screenCorner};
}

QString anchorSourceText(StatusItemAnchor::Source source) {
    switch (source) {
    case StatusItemAnchor::Source::button:
        return QStringLiteral("button");
    case StatusItemAnchor::Source::iconGeometry:
        return QStringLiteral("icon_geometry");
    case StatusItemAnchor::Source::activation:
        return QStringLiteral("activation");
    case StatusItemAnchor::Source::screenCorner:
        return QStringLiteral("screen_corner");
    }
    return {};
}

}  // namespace quillon
