#pragma once
// Where a shortcut tooltip goes, in y-up screen coordinates: on the usable part of
// the screen the target is on, 8 points clear of its edges, and either hanging
// centred 6 points below the target or, when there is a frame to avoid (the
// quick-launch panel), beside that frame (right, else left), centred on the
// target's height, and moved below or above the frame when it would still cover it.
// Pure geometry.
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>

#include "platform/menubar/ScreenInfo.h"

namespace quillon {

class ShortcutTooltipPlacement {
public:
    static constexpr double gapBelowTarget = 6;
    static constexpr double margin = 8;  // to the usable edges, and to the avoided frame
    static constexpr double searchGrowth = 200;
    static constexpr double viewInset = 16;

    // The visible frame of the first screen (in the given order, y-up) whose full frame
    // meets the target; the target grown by 200 on every side when none does.
    static QRectF bounds(const QList<ScreenInfo>& screensYUp, const QRectF& target);
    // The widest tooltip offered to the view within `bounds`.
    static double maximumWidth(const QRectF& bounds) { return bounds.width() - viewInset; }

    // The tooltip's frame (bottom-left origin) for a tooltip of `size`.
    static QRectF frame(QSizeF size, const QRectF& target, const std::optional<QRectF>& avoiding,
                        const QRectF& bounds);
};

}  // namespace quillon
