#pragma once
// The two colours every menu-bar alert is drawn in, so that the to-do reminder
// capsule and the Pomodoro completion capsule look alike: white ink on the light
// system orange. The alerts are always drawn as on a light bar, whatever the bar's
// own appearance, so these never follow the dark table.
#include <QColor>

namespace quillon {

struct MenuBarAlertColors {
    // Text, icon and strokes: white.
    static const QColor& foreground();
    // The capsule and the badge behind the animated mark: the light table's orange.
    static const QColor& background();
};

}  // namespace quillon
