/*
 * Applies visibility and the click action on each update, then compares a key of the printed
 * figures to decide whether to draw. Freezing and unfreezing change the state that the next update
 * passes to the item.
 */
#include "system-status/menubar/SystemStatusMenuEntries.h"

#include <algorithm>

#include "system-status/menubar/SystemStatusMenuArtwork.h"
#include "system-status/menubar/SystemStatusMenuText.h"
#include "system-status/model/SystemMetricText.h"

namespace quillon {

std::optional<StatusSquareForm> SystemStatusMenuEntries::squareForm(const std::vector<SystemMetric>& metrics,
                                                                   const SystemStatusSnapshot& snapshot) {
    if (metrics.empty()) return std::nullopt;  // the module's glyph alone is square already
    const QString figure = SystemStatusMenuText::squareFigure(metrics.front(), snapshot);
    // The figure is captured by copy, so it can be drawn later at other sizes without the
    // snapshot.
    return StatusSquareForm{QStringLiteral("figure:") + figure, true,
                            [figure](int side) { return SystemStatusMenuArtwork::squareFigure(figure, side); }};
}

void SystemStatusMenuEntries::update(SystemStatusItemSink* item, const SystemMetricConfiguration& configuration,
                                     bool visible, const SystemStatusSnapshot& snapshot, bool english,
                                     std::function<void()> activate) {
    const std::vector<SystemMetric> metrics = menuMetrics(configuration);
    if (!primary || item != primary) return;
    // Called only on a change, because setting visibility also runs callbacks.
    if (visible != item->isVisible()) item->setVisible(visible);
    item->setAction(std::move(activate));
    if (!visible || !item->hasButton()) return;

    const QString key = SystemStatusMenuText::groupRenderKey(metrics, snapshot);
    if (!renderKey || *renderKey != key) {
        const SystemStatusMenuArtwork::Layout layout = SystemStatusMenuArtwork::groupLayout(metrics, snapshot);
        item->present(layout.padded(), layout.ink.width(), frozenWidth);
        item->presentSquare(squareForm(metrics, snapshot));
        // The lock only grows: frozen at 80, a layout of 86 raises it to 86, and a later one of 82
        // keeps 86.
        if (frozenWidth) frozenWidth = std::max(*frozenWidth, layout.length());
        renderKey = key;
    }
    item->setToolTip(QString());
    // Set outside the key check, since a language change alters the label but not the picture.
    item->setAccessibilityLabel(SystemStatusMenuText::groupAccessibility(metrics, snapshot, english));
}

void SystemStatusMenuEntries::freeze() {
    if (primary && primary->isVisible()) frozenWidth = primary->occupiedWidth();
}

void SystemStatusMenuEntries::unfreeze() {
    frozenWidth.reset();
    // Without clearing the key, unchanged figures would skip drawing and the item would keep its
    // locked width.
    renderKey.reset();
}

}  // namespace quillon
