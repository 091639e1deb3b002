#include "ui-kit/style/VisualStyle.h"

#include "ui-kit/style/Contrast.h"
#include "ui-kit/style/StyleSettings.h"
#include "ui-kit/style/SystemColors.h"

namespace quillon {

namespace {

VisualPalette makePalette(ColorScheme scheme) {
    const SystemColors& system = SystemColors::of(scheme);
    VisualPalette p;
    p.ink = system.label;
    p.surface = PanelSurfaceColor::resolved(scheme);
    // Secondary words are small: the desktop's translucent grey falls short of reading on
    // the panel in Light, so it is deepened there just enough (Dark keeps its own).
    p.secondary = legibleInk(system.secondaryLabel, p.surface, kSmallTextRatio);
    p.icon = system.label;
    p.blue = system.blue;
    p.red = system.red;
    p.controlTrack = system.quaternaryFill;
    p.controlSelection = system.control;
    p.disabled = system.disabledControlText;
    p.line = system.separator;
    return p;
}

}  // namespace

const VisualPalette& VisualStyle::palette(ColorScheme scheme) {
    static const VisualPalette light = makePalette(ColorScheme::light);
    static const VisualPalette dark = makePalette(ColorScheme::dark);
    return scheme == ColorScheme::dark ? dark : light;
}

const VisualPalette& VisualStyle::current() { return palette(StyleSettings::shared().colorScheme()); }

QColor PanelSurfaceColor::resolved(ColorScheme scheme) {
    const int grey = scheme == ColorScheme::dark ? 40 : 246;
    return QColor(grey, grey, grey);
}

QColor PanelSurfaceColor::native() { return resolved(StyleSettings::shared().colorScheme()); }

QColor PanelMaterialColor::resolved(ColorScheme scheme) {
    const int grey = scheme == ColorScheme::dark ? 30 : 236;
    return QColor(grey, grey, grey);
}

}  // namespace quillon
