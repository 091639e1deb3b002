#pragma once
// The vertical line along which timer digits and timer buttons sit: a widget may
// declare where its guide lies (such as the bottom of its title's ink); any other
// widget lines up by its bottom edge.
#include <vector>

class QWidget;

namespace quillon {

class TimerInkBottomGuide {
public:
    virtual ~TimerInkBottomGuide() = default;
    // Distance from the widget's top to its guide.
    virtual double timerInkBottom() const = 0;
};

// The guide of `widget`: its declared one, else its height.
double timerInkBottom(const QWidget& widget);

// Top offsets that put every guide on one line, given each item's guide measured
// from its own top: the item with the lowest guide sits at 0.
std::vector<double> topsAligningTimerInkBottom(const std::vector<double>& guides);

}  // namespace quillon
