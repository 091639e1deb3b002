/*
 * Works out item slots from requested widths, and drop positions from the centres of those slots.
 * Both functions keep no state, so a drag can call reorderTarget again after each new layout.
 */
#include "platform/menubar/strip/StripLayout.h"

#include <cmath>

#include "platform/menubar/strip/StripMetrics.h"

namespace quillon::strip {

std::vector<Slot> layoutSlots(const std::vector<SlotRequest>& leftToRight, double stripWidth, double thickness) {
    std::vector<Slot> places(leftToRight.size());
    double cursor = std::floor(stripWidth - rightMargin);
    bool overflowing = false;
    for (int index = int(leftToRight.size()) - 1; index >= 0; --index) {
        const SlotRequest& request = leftToRight[size_t(index)];
        Slot& slot = places[size_t(index)];
        // A NaN, infinite or negative width counts as 0, so it cannot spoil the cursor for the
        // items further left.
        const double width = std::isfinite(request.width) && request.width > 0 ? request.width : 0;
        if (!request.visible) {
            slot.rect = QRectF(cursor, 0, 0, thickness);
            continue;
        }
        // In a strip 1440 wide the cursor starts at 1432: an item 30.5 wide starts at 1401, and
        // the next one must end by 1397.
        const double left = std::floor(cursor - width);
        if (overflowing || left < leftMargin) {
            overflowing = true;
            slot.overflowed = true;
            slot.rect = QRectF(std::max(0.0, left), 0, 0, thickness);
            continue;
        }
        slot.rect = QRectF(left, 0, width, thickness);
        slot.shown = true;
        cursor = left - itemSpacing;
    }
    return places;
}

int reorderTarget(const std::vector<Slot>& places, int dragged, double pointerX) {
    const int count = int(places.size());
    if (dragged < 0 || dragged >= count) return dragged;
    int target = dragged;
    for (int index = dragged - 1; index >= 0; --index) {
        const Slot& slot = places[size_t(index)];
        if (!slot.shown) continue;
        // With centres at 100, 140 and 180, dragging index 2 to x 120 gives 1, and to x 90 gives
        // 0.
        if (slot.rect.center().x() > pointerX) target = index;
        else break;
    }
    if (target != dragged) return target;
    for (int index = dragged + 1; index < count; ++index) {
        const Slot& slot = places[size_t(index)];
        if (!slot.shown) continue;
        if (slot.rect.center().x() < pointerX) target = index;
        else break;
    }
    return target;
}

}  // namespace quillon::strip
