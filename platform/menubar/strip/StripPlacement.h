#pragma once
// Where the strip goes on a desktop that has panels of its own: at the top of the
// work area of the primary screen (below the desktop's top panels), right-aligned
// and only as wide as its items. Pure: the X11 facts come in as values.
//
// The window manager publishes the work area (_NET_WORKAREA) with every strut taken
// out, ours included, so the strip cannot simply follow it: once it reserves its
// band, the work area's top is its own bottom edge. The top is therefore decided
// from two facts: the lowest bottom edge of the other windows' top struts over the
// screen (panels that are X11 clients), and the work area's top whenever it is not
// our own reservation (panels drawn by the window manager itself have no strut
// window). When the work area's top is our own edge, the strip stays where it is,
// unless a client's strut has shrunk (a panel went away): then it clears its own
// strut once, and the next work area tells the top without it.
#include <QRect>
#include <optional>
#include <vector>

#include "platform/menubar/strip/StripLayout.h"

namespace quillon::strip {

// What the window manager tells about the space the desktop's panels take, in device
// pixels of the root window.
struct DesktopReservations {
    std::optional<QRect> workArea;  // _NET_WORKAREA of the current desktop; none without a window manager
    int othersTop = 0;              // the lowest bottom edge of other windows' top struts over the screen; 0 for none
    bool operator==(const DesktopReservations&) const = default;
};

class StripTopPlacement {
public:
    struct Decision {
        int top = 0;                  // device pixels, root coordinates
        bool clearOwnStrut = false;  // clear the strut and decide again at the next work-area change
    };

    // `screenTop`: the primary screen's top edge; `ownStrutTop`: the bottom edge the
    // strip reserves now (0 while it reserves nothing).
    Decision next(int screenTop, const DesktopReservations& reservations, int ownStrutTop);
    // True from a decision that cleared the strut until the next one: the strut stays
    // cleared meanwhile, or the work area would show our own edge again.
    bool probing() const { return probing_; }

private:
    std::optional<int> top_;
    int lastOthersTop_ = 0;
    bool probing_ = false;
};

// The strip's window in the coordinates of the area it is laid out in (x from the
// area's left edge, right-aligned at `areaWidth`): from a little left of the left-most
// shown item to the area's right edge. The left edge lies on steps of `step` px with at
// least half a step to spare beyond the left margin, so a title that grows or shrinks by
// a few pixels does not move (and repaint) the whole window each time.
struct StripSpan {
    double left = 0;
    double width = 0;
    bool operator==(const StripSpan&) const = default;
};
StripSpan stripSpan(const std::vector<Slot>& places, double areaWidth, double step = 32);

}  // namespace quillon::strip
