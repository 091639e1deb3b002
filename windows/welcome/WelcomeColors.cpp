/*
 * Builds the welcome window's palette for one scheme from fixed shades, taking just the two text
 * colours from the shared system colours.
 */
#include "windows/welcome/WelcomeColors.h"

#include "ui-kit/style/SystemColors.h"

namespace quillon {

namespace {

QColor grey(double g) {
    return QColor::fromRgbF(float(g), float(g), float(g));
}

}  // namespace

WelcomeColors WelcomeColors::of(ColorScheme scheme) {
    const SystemColors& system = SystemColors::of(scheme);
    if (scheme == ColorScheme::dark) {
        // The values are positional and follow the field order of WelcomeColors: reordering the
        // fields would silently swap colours.
        return WelcomeColors{grey(0.196), grey(0.15), grey(0.24), QColor::fromRgbF(0.3f, 0.62f, 1.0f),
                             QColor::fromRgbF(0.1f, 0.19f, 0.31f), grey(0.21), system.label, system.secondaryLabel};
    }
    return WelcomeColors{Qt::white, grey(0.972), grey(0.93), QColor::fromRgbF(0.0f, 0.478f, 1.0f),
                         QColor::fromRgbF(0.9f, 0.945f, 1.0f), grey(0.925), system.label, system.secondaryLabel};
}

}  // namespace quillon
