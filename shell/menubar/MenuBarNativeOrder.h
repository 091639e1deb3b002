#pragma once
// The watch that keeps the saved module order in step with a Ctrl-drag in the menu
// bar. The bar moves the items itself; every 0.1 s the menu bar feeds this state
// machine the pointer state, the module items' screen frames and the uptime. Once
// the drop has settled (0.6 s after the first readable frames, then the same order
// seen again at least 0.15 s later) it answers the merged order to commit. A watch
// with no Ctrl-drag tick for more than 3 s gives up without saving.
//
// Pure: times are uptime seconds passed in, frames come from the caller.
#include <QRectF>
#include <map>
#include <optional>
#include <vector>

#include "preferences/SettingEnums.h"

namespace quillon {

struct MenuBarNativeOrder {
    using Order = std::vector<SettingsModule>;
    using Frames = std::map<SettingsModule, QRectF>;

    static constexpr double kSettleDelay = 0.6;   // after the first readable frames
    static constexpr double kConfirmDelay = 0.15; // same order seen again this much later
    static constexpr double kAbandonDelay = 3.0;  // after the last Ctrl-drag tick

    bool awaitingDrop = false;        // a Ctrl-drag was seen, its result not yet settled
    std::optional<Order> candidate;   // the merged order seen on an earlier tick
    double candidateSince = 0;        // when `candidate` was first seen
    double lastDragTime = 0;          // the last tick with Ctrl and a button held
    std::optional<double> releasedAt; // the first tick after the drag with a readable order

    bool isIdle() const { return *this == MenuBarNativeOrder{}; }

    // One tick. Returns the order to commit (the state is then idle again), or none.
    // An order equal to `order` settles the watch without anything to commit.
    std::optional<Order> observe(const Order& order, const Frames& frames, bool commandDragging, bool mouseDown,
                                 double now);

    // The saved order with the visible modules' places permuted into their
    // left-to-right order on screen; modules without a frame keep their places.
    // None when the frames cannot be trusted: fewer than two, a module not in
    // `order`, an empty or non-finite rectangle, neighbours overlapping by more
    // than half a pixel, or neighbours whose vertical centres differ by 1 or more.
    static std::optional<Order> merging(const Order& order, const Frames& frames);
    // The saved order with the places of the modules in `leftToRight` taken by them in
    // that order; the other modules keep their places. None when `leftToRight` names a
    // module not in `order`, or `order` lists one of them twice.
    static std::optional<Order> permuting(const Order& order, const Order& leftToRight);

    friend bool operator==(const MenuBarNativeOrder&, const MenuBarNativeOrder&) = default;
};

}  // namespace quillon
