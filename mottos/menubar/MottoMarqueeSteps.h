#pragma once
// The whole device columns a running marquee's band stands at, on a bar that moves the
// band itself, and the moments it steps from one to the next. The run moves 25 points
// a second, but the band can only stand at whole pixels: at one pixel a point its
// column changes 25 times a second, so a frame is needed at those moments alone
// rather than on a fixed beat. Pure: functions of the marquee and `now`.
#include <optional>

#include "mottos/menubar/MottoMarquee.h"
#include "mottos/menubar/MottoStatusGeometry.h"

namespace quillon {

class MottoMarqueeSteps {
public:
    // The device column of the band's first copy at `now` (MottoFrameRenderer::marqueeColumn
    // at the marquee's offset).
    static int column(const MottoStatusGeometry& geometry, const MottoMarquee& marquee, double scale, double now);
    // The first moment after `now` at which column() answers otherwise (a step left, or
    // the jump back when the loop starts over); none while the marquee is paused or empty.
    static std::optional<double> next(const MottoStatusGeometry& geometry, const MottoMarquee& marquee,
                                      double scale, double now);
};

}  // namespace quillon
