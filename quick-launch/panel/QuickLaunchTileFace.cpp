/*
 * Draws a shortcut's icon and caption and measures whether the name fits. shownCaption() shortens
 * the name first, and both drawing and measuring use its result, so they agree on what is cut.
 */
#include "quick-launch/panel/QuickLaunchTileFace.h"

#include <QFontMetricsF>
#include <QPainter>

#include "quick-launch/icons/QuickLaunchIcons.h"
#include "quick-launch/panel/QuickLaunchPanelStyle.h"
#include "ui-kit/text/TextHeadFit.h"

namespace quillon {

void QuickLaunchTileFace::draw(QPainter& painter, QuickLaunchIcons& icons, const QuickLaunchItem& item, QPointF origin,
                               double opacity, bool withCaption, const QColor& label) {
    painter.save();
    // Replaces the painter's opacity instead of multiplying it; restore() brings the old one back.
    painter.setOpacity(opacity);
    icons.image(item, label).draw(painter, iconRect.translated(origin));
    if (withCaption) {
        drawPanelText(painter, shownCaption(item.name), captionRect.translated(origin), quickLaunchFont(captionFontSize),
                      label, Qt::AlignHCenter);
    }
    painter.restore();
}

QString QuickLaunchTileFace::shownCaption(const QString& name) {
    const QFontMetricsF metrics(quickLaunchFont(captionFontSize));
    return TextHeadFit::overflowingHead(name, captionRect.width(),
                                       [&metrics](const QString& text) { return metrics.horizontalAdvance(text); });
}

bool QuickLaunchTileFace::captionTruncates(const QString& name) {
    // A head exactly 54 wide still fits; only a wider one counts as cut.
    return QFontMetricsF(quickLaunchFont(captionFontSize)).horizontalAdvance(shownCaption(name)) > captionRect.width();
}

}  // namespace quillon
