/*
 * Keeps the opening height within the published maximum: a natural 700 under a maximum of 640
 * opens at 640.
 */
#include "shell/panel/MenuBarPanelSizing.h"

#include <algorithm>

namespace quillon {

void MenuBarPanelSizing::setMaximumHeight(double height) {
    if (height == maximumHeight_) return;
    maximumHeight_ = height;
    emit maximumHeightChanged(height);
}

double MenuBarPanelSizing::openingHeight() const {
    return std::min(naturalHeight_, maximumHeight_);
}

}  // namespace quillon
