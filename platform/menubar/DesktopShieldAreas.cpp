/*
 * Subtracts rectangles as regions, which yields disjoint pieces: a 1920x1080 screen whose work
 * area starts at y=32 leaves 1920x32 at the top.
 */
#include "platform/menubar/DesktopShieldAreas.h"

#include <QRegion>

namespace quillon {

QList<QRect> desktopShieldAreas(const QRect& screen, const QRect& workArea, const QList<QRect>& ownWindows) {
    if (screen.isEmpty() || !workArea.intersects(screen)) return {};
    QRegion areas = QRegion(screen).subtracted(QRegion(workArea));
    for (const QRect& own : ownWindows) areas = areas.subtracted(QRegion(own));
    return QList<QRect>(areas.begin(), areas.end());
}

}  // namespace quillon
