#pragma once
// A colour that has a light and a dark value and is resolved where it is drawn,
// so a control handed one keeps following the scheme of its panel.
#include <QColor>

#include "ui-kit/style/ColorScheme.h"
#include "ui-kit/style/VisualStyle.h"

namespace quillon {

struct DynamicColor {
    QColor light;
    QColor dark;

    DynamicColor() = default;
    DynamicColor(QColor lightColor, QColor darkColor) : light(lightColor), dark(darkColor) {}
    // The same colour in both schemes.
    DynamicColor(QColor color) : light(color), dark(color) {}  // NOLINT: a plain colour converts

    QColor resolved(ColorScheme scheme) const { return scheme == ColorScheme::dark ? dark : light; }
    bool operator==(const DynamicColor&) const = default;

    // One of the named colours of the visual style.
    static DynamicColor named(QColor VisualPalette::*member) {
        return {VisualStyle::palette(ColorScheme::light).*member, VisualStyle::palette(ColorScheme::dark).*member};
    }
};

}  // namespace quillon
