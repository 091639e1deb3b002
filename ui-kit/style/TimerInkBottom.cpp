/*
 * Measures each widget's guide and offsets the items so that their guides meet.
 */
#include "ui-kit/style/TimerInkBottom.h"

#include <QWidget>
#include <algorithm>

namespace quillon {

double timerInkBottom(const QWidget& widget) {
    if (auto* guide = dynamic_cast<const TimerInkBottomGuide*>(&widget)) return guide->timerInkBottom();
    return widget.height();
}

std::vector<double> topsAligningTimerInkBottom(const std::vector<double>& guides) {
    if (guides.empty()) return {};
    const double line = *std::max_element(guides.begin(), guides.end());
    std::vector<double> tops;
    tops.reserve(guides.size());
    // Guides of 20, 26 and 23 put the line at 26, which gives tops of 6, 0 and 3.
    for (double guide : guides) tops.push_back(line - guide);
    return tops;
}

}  // namespace quillon
