#pragma once
// The values of a metric-row drag in the system-status panel and the rules that turn
// the pointer into a destination and place the floating card. Every frame and point
// is in the panel's own coordinate space ("system-status-panel"): the view's widget
// coordinates, y growing downward, the shown section above the hidden one.
#include <QRectF>
#include <QString>
#include <map>
#include <optional>

#include "preferences/SystemMetric.h"
#include "preferences/SystemMetricConfiguration.h"

namespace quillon {

// Frames by key: a metric's case name for its row, "upper" for the shown section,
// "lower" for the hidden one (its space above included), "viewport" for the list's
// scrolling area.
using SystemStatusDragFrames = std::map<QString, QRectF>;

namespace SystemStatusDragKey {
inline const QString upper = QStringLiteral("upper");
inline const QString lower = QStringLiteral("lower");
inline const QString viewport = QStringLiteral("viewport");
}  // namespace SystemStatusDragKey

// Where a dropped metric goes: just before `before` (nil: the end of the section), in
// the shown section (`displayed`) or the hidden one.
struct SystemStatusDragDestination {
    std::optional<SystemMetric> before;
    bool displayed = false;

    // `before`'s case name, else "upper" or "lower": the drop indicator's key.
    QString key() const;

    // The destination under `location` for a drag of `source`: none without both section
    // frames or outside them (their edges count as inside); the hidden section from the
    // top edge of "lower" down, the shown one above it (a gap between them included);
    // before the first other metric of that section whose row's middle lies strictly
    // below the pointer (rows without a frame passed over), else the section's end.
    static std::optional<SystemStatusDragDestination> at(QPointF location, SystemMetric source,
                                                         const SystemMetricConfiguration& configuration,
                                                         const SystemStatusDragFrames& frames);

    friend bool operator==(const SystemStatusDragDestination&, const SystemStatusDragDestination&) = default;
};

// The floating card of a dragged row: its resting frame moved down by `offset`, no
// taller than the viewport and kept inside it; none without both frames.
std::optional<QRectF> systemStatusDragCard(const SystemStatusDragFrames& frames, SystemMetric metric, double offset);

}  // namespace quillon
