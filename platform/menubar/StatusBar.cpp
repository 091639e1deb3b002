/*
 * Sends each change of the app's look or the background's through one before-and-after comparison,
 * so listeners hear only when the resulting look differs. It also derives the primary screen and
 * the largest scale from screens().
 */
#include "platform/menubar/StatusBar.h"

#include <algorithm>

namespace quillon {

void StatusBar::setAppearance(BarAppearance appearance) {
    changeAppearance([&] { appearance_ = appearance; });
}

void StatusBar::setBackgroundAppearance(BarAppearance appearance) {
    changeAppearance([&] { background_ = appearance; });
}

void StatusBar::clearBackgroundAppearance() {
    changeAppearance([&] { background_.reset(); });
}

void StatusBar::changeAppearance(const std::function<void()>& change) {
    const BarAppearance before = this->appearance();
    change();
    // While a background look is set, a new app look is stored but appearance() stays the same, so
    // nothing is announced.
    if (this->appearance() == before) return;
    appearanceWasSet();
    emit appearanceChanged(this->appearance());
}

std::optional<ScreenInfo> StatusBar::mainScreen() const {
    const QList<ScreenInfo> all = screens();
    if (all.isEmpty()) return std::nullopt;
    return all.first();
}

double StatusBar::largestScale() const {
    const QList<ScreenInfo> all = screens();
    if (all.isEmpty()) return 2;
    double largest = 0;
    for (const ScreenInfo& screen : all) largest = std::max(largest, screen.scale);
    return largest > 0 ? largest : 2;
}

}  // namespace quillon
