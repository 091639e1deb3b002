#pragma once
// The shared fonts and text attributes. Sizes are in device-independent pixels
// (one point of the panel design each).
#include <QFont>

namespace quillon {

// Panel titles: 14, medium.
class PanelTypography {
public:
    static const QFont& title();
};

// Module titles of the settings window: 17, regular.
class ModuleTitleTypography {
public:
    static const QFont& font();
};

// The menu-bar font: digits keep one width while they change. Qt 6.4 cannot turn
// on tabular figures, so a family whose digits are tabular by default is chosen.
class MenuBarTypography {
public:
    // The standard menu-bar size, used for sizes of 0 or less.
    static constexpr double standardSize = 14;
    static QFont font(double size);
};

// The selected entry of the duration selector: 13, weight 650 (between semibold
// and bold; the nearest face the font offers is used).
class DurationControlTypography {
public:
    static const QFont& selectedFont();
};

// Whether the ten digits of `font` have one advance width.
bool hasTabularDigits(const QFont& font);

}  // namespace quillon
