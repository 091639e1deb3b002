#include "quick-launch/panel/QuickLaunchTileFace.h"

#include <QFontMetricsF>
#include <QPainter>

#include "quick-launch/icons/QuickLaunchIcons.h"
#include "quick-launch/panel/QuickLaunchPanelStyle.h"

namespace quillon {

void QuickLaunchTileFace::draw(QPainter& painter, QuickLaunchIcons& icons, const QuickLaunchItem& item, QPointF origin,
                               double opacity, bool withCaption, const QColor& label) {
    painter.save();
    painter.setOpacity(opacity);
    icons.image(item, label).draw(painter, iconRect.translated(origin));
    if (withCaption) {
        drawPanelText(painter, item.name, captionRect.translated(origin), quickLaunchFont(captionFontSize), label, Qt::AlignHCenter);
    }
    painter.restore();
}

bool QuickLaunchTileFace::captionTruncates(const QString& name) {
    return QFontMetricsF(quickLaunchFont(captionFontSize)).horizontalAdvance(name) > captionRect.width();
}

}  // namespace quillon
