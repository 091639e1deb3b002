#pragma once
// The measured height of the Pomodoro panel's footer, shared by the panel view
// (which writes it whenever the footer's height changes) and the application
// (which reads it to size the panel before showing it). One instance lives as
// long as the application, so the last measurement survives closing the panel.
// Main thread only.
#include <cmath>

#include "pomodoro/layout/PomodoroPanelLayout.h"

namespace quillon {

class PomodoroHeightMeasurement final {
public:
    // The collapsed footer: a 0.5-point separator above the 48-point disclosure row.
    static constexpr double kCollapsedFooterHeight = 48.5;

    double footerHeight = kCollapsedFooterHeight;

    // The panel's content height to open with: the layout's base height plus the
    // footer, rounded up to whole points.
    double panelHeight(bool hasSession) const {
        return std::ceil(PomodoroPanelLayout(!hasSession).baseHeight() + footerHeight);
    }
};

}  // namespace quillon
