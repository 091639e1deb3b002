/*
 * Looks the scheme up through the widget on each call, keeping nothing here.
 */
#include "motto-panel/MottoColor.h"

#include "ui-kit/panel/PanelEnvironment.h"

namespace quillon {

QColor mottoColor(const DynamicColor& color, const QWidget* widget) {
    return color.resolved(PanelEnvironment::of(widget).scheme);
}

}  // namespace quillon
