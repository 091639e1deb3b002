#pragma once
// One frame of the motto status item: the glyph and the text layers where the
// animations put them at this moment, composed into one template picture that
// covers the item's artwork bounds. The text bitmaps are only moved and faded
// here, never redrawn; everything outside the text slot is cut off.
#include <QImage>
#include <QRectF>
#include <vector>

#include "mottos/menubar/MottoStatusGeometry.h"
#include "platform/menubar/StatusImage.h"
#include "platform/menubar/StatusMarquee.h"

namespace quillon {

// A text bitmap and where it stands in the text slot (y down), with its opacity.
struct MottoFrameLayer {
    QImage bitmap;
    QRectF frame;
    double opacity = 1;
};

class MottoFrameRenderer {
public:
    // The frame at `scale` pixels per point: `glyph` at its place, then `layers`
    // in order, clipped to the text slot. A null picture when the artwork bounds
    // are empty or the bitmap cannot be made.
    static StatusImage compose(const StatusImage& glyph, const MottoStatusGeometry& geometry,
                               const std::vector<MottoFrameLayer>& layers, double scale);

    // The frame without text: transparent with `glyph` at its place. It stays the
    // same while the glyph, geometry and scale do, so a running animation makes it
    // once and lays each frame's text over a copy of it.
    static StatusImage background(const StatusImage& glyph, const MottoStatusGeometry& geometry, double scale);
    // `layers` over a copy of `background`, clipped to the text slot: the same
    // picture compose() gives for the glyph and scale the background was made with.
    static StatusImage compose(const StatusImage& background, const MottoStatusGeometry& geometry,
                               const std::vector<MottoFrameLayer>& layers);

    // A running marquee as a band over `background`, for a bar that moves it by
    // itself: `segment` (the loop segment's bitmap, `segmentWidth` points wide) seen
    // through the text slot, a copy every segment width. With its first copy at
    // marqueeColumn() it shows the device pixels compose() gives for the same moment.
    static StatusMarquee marqueeBand(const StatusImage& background, const MottoStatusGeometry& geometry,
                                     const QImage& segment, double segmentWidth);
    // The device column of the first copy's left edge in the frame when the
    // marquee stands at `offset` (points, 0 down to minus the segment width).
    static int marqueeColumn(const MottoStatusGeometry& geometry, double offset, double scale);
};

}  // namespace quillon
