/*
 * Works out, from a map of named frames, where a dragged metric would land and where its card
 * floats. Both functions keep no state and depend on their arguments alone, so they can be called
 * again for each pointer position. Rows are looked up by caseName(), so the map must be filled
 * with the same keys.
 */
#include "system-status/panel/SystemStatusDrag.h"

#include <algorithm>

namespace quillon {

QString SystemStatusDragDestination::key() const {
    if (before) return caseName(*before);
    return displayed ? SystemStatusDragKey::upper : SystemStatusDragKey::lower;
}

std::optional<SystemStatusDragDestination> SystemStatusDragDestination::at(
    QPointF location, SystemMetric source, const SystemMetricConfiguration& configuration,
    const SystemStatusDragFrames& frames) {
    const auto upperFound = frames.find(SystemStatusDragKey::upper);
    const auto lowerFound = frames.find(SystemStatusDragKey::lower);
    if (upperFound == frames.end() || lowerFound == frames.end()) return std::nullopt;
    const QRectF& upper = upperFound->second;
    const QRectF& lower = lowerFound->second;
    // QRectF's right() and bottom() are its maxX and maxY.
    if (location.x() < std::min(upper.left(), lower.left()) || location.x() > std::max(upper.right(), lower.right())) {
        return std::nullopt;
    }
    if (location.y() < upper.top() || location.y() > lower.bottom()) return std::nullopt;

    SystemStatusDragDestination destination;
    // A pointer exactly on the lower section's top edge already belongs to the hidden section.
    destination.displayed = location.y() < lower.top();
    for (SystemMetric metric : configuration.order) {
        // The dragged metric is skipped, so a destination does not name the source as its own
        // neighbour.
        if (metric == source) continue;
        if (bool(configuration.displayed.count(metric)) != destination.displayed) continue;
        const auto row = frames.find(caseName(metric));
        if (row == frames.end()) continue;
        // The loop stops at the first match, so the order must run from top to bottom. With
        // middles at 30, 90 and 150, a pointer at 90 lands before the third row.
        if (row->second.center().y() > location.y()) {
            destination.before = metric;
            break;
        }
    }
    return destination;
}

std::optional<QRectF> systemStatusDragCard(const SystemStatusDragFrames& frames, SystemMetric metric, double offset) {
    const auto rowFound = frames.find(caseName(metric));
    const auto viewportFound = frames.find(SystemStatusDragKey::viewport);
    if (rowFound == frames.end() || viewportFound == frames.end()) return std::nullopt;
    const QRectF& row = rowFound->second;
    const QRectF& viewport = viewportFound->second;
    // Limiting the height first keeps the lower bound below from rising above the viewport's top.
    // In a viewport from 0 to 300, a row 60 tall at 250 with offset 40 would start at 290 and is
    // held at 240.
    const double height = std::min(row.height(), viewport.height());
    double top = row.top() + offset;
    top = std::max(top, viewport.top());
    top = std::min(top, viewport.bottom() - height);
    return QRectF(row.left(), top, row.width(), height);
}

}  // namespace quillon
