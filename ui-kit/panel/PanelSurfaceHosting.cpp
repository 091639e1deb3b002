/*
 * Climbs the parent chain from a widget's parent to the first ancestor carrying the host marker.
 */
#include "ui-kit/panel/PanelSurfaceHosting.h"

#include <QWidget>

namespace quillon {

QWidget* nearestPanelSurfaceHost(const QWidget* widget) {
    for (QWidget* ancestor = widget ? widget->parentWidget() : nullptr; ancestor; ancestor = ancestor->parentWidget()) {
        // The marker is not a QObject, so qobject_cast cannot find it; dynamic_cast crosses over
        // to it from the widget.
        if (dynamic_cast<PanelSurfaceHosting*>(ancestor)) return ancestor;
    }
    return nullptr;
}

}  // namespace quillon
