#pragma once
// A band of a status button's picture that runs sideways by itself: one segment (a
// template drawn once) repeated every `period` device pixels and seen only through
// `window`. Positions are whole device pixels of the button's picture, so a move is
// exact: the bar draws the segment it holds at the new column and repaints only the
// window, instead of receiving, tinting and drawing a whole new picture each frame.
#include <QImage>
#include <QPoint>
#include <QRect>

class QPainter;

namespace quillon {

struct StatusMarquee {
    QImage segment;  // black on transparent, at the picture's pixel ratio
    QRect window;    // where it shows, in device pixels of the picture
    int period = 0;  // device pixels from one copy to the next
    int top = 0;     // the device row of the segment's top edge

    // The device pixel where a QPainter on a picture of `scale` pixels per point puts
    // the edge of an image (or of a clip) drawn at `points`: one that only
    // translates rounds halves away from zero, one that also scales rounds them up.
    static int devicePixel(double points, double scale);

    bool isNull() const { return segment.isNull() || window.isEmpty() || period <= 0; }
    // The same segment (by cache key), window and period.
    bool sameAs(const StatusMarquee& other) const;

    // Draws `drawn` (the segment as it is shown, e.g. tinted) with its first copy's
    // left edge at device column `column` of the picture, then a copy every period,
    // clipped to the window. `origin` is the picture's top-left device pixel on the
    // painter's device, whose pixel ratio is the segment's.
    void paint(QPainter& painter, const QImage& drawn, QPoint origin, int column) const;
};

}  // namespace quillon
