#pragma once
// The welcome window's colours in the light and dark looks.
#include <QColor>

#include "ui-kit/style/ColorScheme.h"

namespace quillon {

struct WelcomeColors {
    QColor windowBackground;
    QColor gridBackground;
    QColor gridLine;
    QColor accent;
    QColor startFill;
    QColor entryHighlight;
    QColor primary;
    QColor secondary;

    static WelcomeColors of(ColorScheme scheme);
};

}  // namespace quillon
