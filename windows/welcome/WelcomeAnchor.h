#pragma once
// Whether a status item's button frame can anchor something placed under it (a
// module panel from the welcome window, or the menu-bar hint): a real, non-empty
// frame wholly on its screen, and out of the screen's top unsafe band. Linux
// screens have no such band (their top inset is 0), so the last rule only matters
// to screens that report one. Frames are in y-up screen coordinates.
#include <QRectF>
#include <optional>

namespace quillon {

struct WelcomeAnchor {
    static bool isUsable(const QRectF& frame, const std::optional<QRectF>& screenFrame, double topSafeAreaInset = 0);
};

}  // namespace quillon
