#pragma once
// What a shortcut tooltip shows and where: the shortcut, its text (the first line
// is the title, the rest the detail), the frame of the hovered thing on screen,
// the shortcut's kind when known, a frame the tooltip must keep clear of (the
// quick-launch panel's window) and whether long lines wrap. Frames are in y-up
// screen coordinates (see platform/menubar/YUpCoordinates.h). Targets compare
// whole, so a moved frame or a changed text counts as a new target.
#include <QRectF>
#include <QString>
#include <QUuid>
#include <optional>

#include "quick-launch/model/QuickLaunchKind.h"

namespace quillon {

struct ShortcutTooltipTarget {
    QUuid id;
    QString text;
    QRectF frame;
    std::optional<QuickLaunchKind> kind;
    std::optional<QRectF> avoidingFrame;
    bool wrapsText = false;

    bool operator==(const ShortcutTooltipTarget&) const = default;
};

}  // namespace quillon
