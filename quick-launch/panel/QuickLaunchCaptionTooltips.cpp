// The tiles' caption tooltips: a caption that cannot identify its shortcut (a shared
// or cut-off name) shows the name and the location at once, in the shortcut tooltip's
// own window beside the panel, while the panel shows and nothing is edited or dragged.
#include <QPointer>
#include <QScrollArea>

#include "platform/menubar/StatusBar.h"
#include "quick-launch/menubar/ShortcutTooltipMonitor.h"
#include "quick-launch/panel/QuickLaunchTile.h"
#include "quick-launch/panel/QuickLaunchTileFace.h"
#include "quick-launch/panel/QuickLaunchViewController.h"

namespace quillon {

ShortcutTooltipMonitor* QuickLaunchViewController::captionTooltip() {
    StatusBar* bar = captionTooltips_.bar;
    if (!captionTooltip_ && bar) {
        const QPointer<QuickLaunchViewController> weak(this);
        captionTooltip_ = std::make_unique<ShortcutTooltipMonitor>(
            [weak, bar]() -> std::optional<ShortcutTooltipTarget> {
                if (!weak) return std::nullopt;
                return weak->captionTooltipTarget(bar->coordinates().toYUp(bar->mouseLocation()));
            },
            *bar, timers_, captionTooltips_.log);
    }
    return captionTooltip_.get();
}

std::optional<ShortcutTooltipTarget> QuickLaunchViewController::captionTooltipTarget(QPointF point) const {
    const StatusBar* bar = captionTooltips_.bar;
    if (!bar || !root_ || !root_->isVisible() || !scroll_ || !panel_ || webEditing_ || renamingID_ || dragID_) {
        return std::nullopt;
    }
    const YUpCoordinates coordinates = bar->coordinates();
    const QWidget* viewport = scroll_->viewport();
    const QRectF visible = coordinates.toYUp(QRectF(viewport->mapToGlobal(QPointF(0, 0)), QSizeF(viewport->size())));
    for (QObject* child : panel_->children()) {
        const auto* tile = qobject_cast<const QuickLaunchTile*>(child);
        if (!tile || tile->isHidden()) continue;
        // The whole caption on screen; only its visible part answers the pointer.
        const QRectF caption =
            coordinates.toYUp(QuickLaunchTileFace::captionRect.translated(tile->mapToGlobal(QPointF(0, 0))));
        if (!caption.intersected(visible).contains(point)) continue;
        const QString text = tile->captionTooltip();
        if (text.isEmpty()) continue;
        const QRectF window = coordinates.toYUp(QRectF(root_->window()->geometry()));
        return ShortcutTooltipTarget{tile->item().id, text, caption, tile->item().kind, window, true};
    }
    return std::nullopt;
}

void QuickLaunchViewController::syncCaptionTooltip(bool shown) {
    const bool wanted = shown && !webEditing_ && !renamingID_ && !dragID_;
    if (ShortcutTooltipMonitor* monitor = wanted ? captionTooltip() : captionTooltip_.get()) monitor->setEnabled(wanted);
}

}  // namespace quillon
