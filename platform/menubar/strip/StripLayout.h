#pragma once
// Where the strip puts its items: right-aligned from the right margin, from the
// right-most item leftwards, with fixed spacing. An item that would start left of
// the left margin does not fit; it and every item left of it are hidden (overflow).
// A hidden item takes no room. Left edges land on whole pixels; widths stay exact.
#include <QRectF>
#include <vector>

namespace quillon::strip {

struct SlotRequest {
    double width = 0;
    bool visible = true;
};

struct Slot {
    QRectF rect;         // in strip coordinates; zero width where not shown
    bool shown = false;  // visible and fitting
    bool overflowed = false;

    bool operator==(const Slot&) const = default;
};

// `leftToRight` in the strip's order; the result has one slot per request.
std::vector<Slot> layoutSlots(const std::vector<SlotRequest>& leftToRight, double stripWidth, double thickness);

// Where a Ctrl-dragged item goes while the pointer is at `pointerX`: it passes a
// shown neighbour once the pointer crosses that neighbour's centre. Returns the
// index the item takes after being taken out of the list and put back.
int reorderTarget(const std::vector<Slot>& places, int dragged, double pointerX);

}  // namespace quillon::strip
