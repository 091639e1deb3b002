#pragma once
// Keeps the system-status status item in step with the published snapshot: shows or
// hides it, redraws its picture only when a printed figure changes (the render key),
// and keeps it from getting narrower while a module panel is open. Main thread only.
#include <QString>
#include <functional>
#include <optional>

#include "preferences/SystemMetricConfiguration.h"
#include "system-status/menubar/SystemStatusItemSink.h"
#include "system-status/model/SystemStatusSnapshot.h"

namespace quillon {

class SystemStatusMenuEntries {
public:
    // The module's item, set by the shell once it has created it (not owned).
    SystemStatusItemSink* primary = nullptr;
    // The key of the picture shown now; absent means the next update draws.
    std::optional<QString> renderKey;
    // While present, the least length the item may have.
    std::optional<double> frozenWidth;

    // Called with every published snapshot and whenever the items are rebuilt. Does
    // nothing unless `item` is `primary`.
    void update(SystemStatusItemSink* item, const SystemMetricConfiguration& configuration, bool visible,
                const SystemStatusSnapshot& snapshot, bool english, std::function<void()> activate);
    // The square icon's picture (the tray): the first shown metric's figure alone,
    // drawn for each size; none without metrics.
    static std::optional<StatusSquareForm> squareForm(const std::vector<SystemMetric>& metrics,
                                                      const SystemStatusSnapshot& snapshot);
    // Locks the current width as a panel opens (only while the item is visible).
    void freeze();
    // Unlocks when the panels close: the next update redraws at the natural width.
    void unfreeze();
};

}  // namespace quillon
