/*
 * Turns a stream of polls into at most one order to commit per Ctrl-drag. A drag tick arms
 * observe, which then waits for the button to come up, asks merging for an order the frames bear
 * out, and answers once that order has been confirmed. merging checks and sorts the frames and
 * leaves the splice into the saved order to permuting. Finishing or giving up resets the whole
 * struct, ready for the next drag.
 */
#include "shell/menubar/MenuBarNativeOrder.h"

#include <algorithm>
#include <cmath>

namespace quillon {

namespace {

bool isUsable(const QRectF& rect) {
    return std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width()) &&
           std::isfinite(rect.height()) && rect.width() > 0 && rect.height() > 0;
}

}  // namespace

std::optional<MenuBarNativeOrder::Order> MenuBarNativeOrder::observe(const Order& order, const Frames& frames,
                                                                     bool commandDragging, bool mouseDown, double now) {
    if (commandDragging) {
        awaitingDrop = true;
        lastDragTime = now;
        releasedAt.reset();
    } else if (!awaitingDrop) {
        return std::nullopt;
    }
    // A button held without Ctrl keeps the watch armed but does not refresh lastDragTime. The
    // abandon test is therefore reached only on a tick with the button up.
    if (mouseDown) {
        candidate.reset();
        return std::nullopt;
    }
    if (now - lastDragTime > kAbandonDelay) {
        *this = MenuBarNativeOrder{};
        return std::nullopt;
    }
    std::optional<Order> merged = merging(order, frames);
    // Unreadable frames drop the candidate but keep releasedAt, so the settle delay is not started
    // over.
    if (!merged) {
        candidate.reset();
        return std::nullopt;
    }
    // If the first readable tick is at 10.1, the candidate is stored at about 10.7, the tick at
    // 10.8 is too soon to confirm it, and the one at 10.9 settles the watch.
    if (!releasedAt) releasedAt = now;
    if (now - *releasedAt < kSettleDelay) return std::nullopt;
    if (candidate && *candidate == *merged) {
        if (now - candidateSince < kConfirmDelay) return std::nullopt;
        *this = MenuBarNativeOrder{};
        if (*merged == order) return std::nullopt;
        return merged;
    }
    // A different order replaces the candidate and restarts the confirm delay, so items still
    // moving are not committed.
    candidate = std::move(merged);
    candidateSince = now;
    return std::nullopt;
}

std::optional<MenuBarNativeOrder::Order> MenuBarNativeOrder::merging(const Order& order, const Frames& frames) {
    if (frames.size() < 2) return std::nullopt;
    for (const auto& [module, frame] : frames) {
        if (std::find(order.begin(), order.end(), module) == order.end()) return std::nullopt;
    }
    std::vector<std::pair<SettingsModule, QRectF>> sorted(frames.begin(), frames.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& left, const auto& right) { return left.second.x() < right.second.x(); });
    for (const auto& entry : sorted) {
        if (!isUsable(entry.second)) return std::nullopt;
    }
    for (size_t index = 1; index < sorted.size(); ++index) {
        const QRectF& left = sorted[index - 1].second;
        const QRectF& right = sorted[index].second;
        // A left item at 100 with width 24 ends at 124, so a neighbour starting at 123.6 still
        // passes and one at 123.4 does not.
        if (left.x() + left.width() > right.x() + 0.5) return std::nullopt;
        const double leftCentre = left.y() + left.height() / 2;
        const double rightCentre = right.y() + right.height() / 2;
        if (!(std::abs(leftCentre - rightCentre) < 1)) return std::nullopt;
    }
    Order leftToRight;
    for (const auto& entry : sorted) leftToRight.push_back(entry.first);
    return permuting(order, leftToRight);
}

std::optional<MenuBarNativeOrder::Order> MenuBarNativeOrder::permuting(const Order& order, const Order& leftToRight) {
    const auto listed = [](const Order& modules, SettingsModule module) {
        return std::find(modules.begin(), modules.end(), module) != modules.end();
    };
    for (SettingsModule module : leftToRight) {
        if (!listed(order, module)) return std::nullopt;
    }
    Order merged = order;
    size_t next = 0;
    // For a saved order A B C D with C hidden and D A B on screen, the places of A, B and D are
    // refilled in turn and C stays put, giving D A C B. Membership is tested before the place is
    // overwritten, so it always concerns the saved module.
    for (SettingsModule& module : merged) {
        if (!listed(leftToRight, module)) continue;
        if (next == leftToRight.size()) return std::nullopt;  // a module listed twice
        module = leftToRight[next++];
    }
    return merged;
}

}  // namespace quillon
