#include "windows/welcome/WelcomeAnchor.h"

#include <cmath>

namespace quillon {

bool WelcomeAnchor::isUsable(const QRectF& frame, const std::optional<QRectF>& screenFrame, double topSafeAreaInset) {
    if (!screenFrame) return false;
    if (!(frame.width() > 0) || !(frame.height() > 0)) return false;
    for (double value : {frame.x(), frame.y(), frame.width(), frame.height()}) {
        if (!std::isfinite(value)) return false;
    }
    if (!screenFrame->contains(frame)) return false;
    if (!(topSafeAreaInset > 0)) return true;
    // Below the top band (y-up: the band is the top `inset` of the screen).
    return !(frame.bottom() > screenFrame->bottom() - topSafeAreaInset);
}

}  // namespace quillon
