#include "mottos/menubar/MottoMarqueeSteps.h"

#include <algorithm>

#include "mottos/menubar/MottoFrameRenderer.h"

namespace quillon {

int MottoMarqueeSteps::column(const MottoStatusGeometry& geometry, const MottoMarquee& marquee, double scale,
                              double now) {
    return MottoFrameRenderer::marqueeColumn(geometry, marquee.offset(now), scale);
}

std::optional<double> MottoMarqueeSteps::next(const MottoStatusGeometry& geometry, const MottoMarquee& marquee,
                                              double scale, double now) {
    const double width = marquee.segmentWidth();
    if (marquee.isPaused() || !(width > 0) || !(scale > 0)) return std::nullopt;
    const int current = column(geometry, marquee, scale, now);
    const double travelled = -marquee.offset(now);  // points into this loop
    // The column drops by one once the copy's edge passes half a pixel below it;
    // before that the loop may start over.
    const double origin = geometry.textFrame.x() - geometry.artworkBounds.x();
    const double edge = origin - (current - 0.5) / scale;
    double at = now + std::max(0.0, std::min(edge, width) - travelled) / MottoMarquee::kSpeed;
    // Exact halves round either way and the sums carry rounding errors: go on past
    // the edge until the column really differs.
    for (double nudge = 1e-6; nudge < 0.05 && column(geometry, marquee, scale, at) == current; nudge *= 4) {
        at += nudge;
    }
    return at > now ? at : now + 1 / (MottoMarquee::kSpeed * scale);
}

}  // namespace quillon
