/*
 * Turns a metric into a resizable picture. The layers are built from constant grid coordinates,
 * their paths are corrected vertically, and a drawing function then maps the grid onto whatever
 * rectangle it is given. A layer's width decides whether it is stroked or filled, and widths are
 * kept in points of the finished image, so they have to be converted back to grid units before the
 * painter's scale applies.
 */
#include "system-status/icons/SystemStatusIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace quillon {

namespace {

constexpr double kGrid = 24;

QPointF p(double x, double y) { return {x, y}; }

// The frame's right edge is 4.1 + 15.8 = 19.9, so the four short side lines begin or end exactly
// on the frame. The letter has width 0 and is therefore filled, at 94 % of its size, to leave room
// inside the frame.
std::vector<SystemStatusIcon::MenuLayer> chipLayers(GlyphPath letter) {
    GlyphPath frame;
    frame.addRoundedRect(QRectF(4.1, 4.1, 15.8, 15.8), 3.4);
    frame.addLine(p(2.2, 8.8), p(4.1, 8.8));
    frame.addLine(p(19.9, 8.8), p(21.8, 8.8));
    frame.addLine(p(2.2, 15.2), p(4.1, 15.2));
    frame.addLine(p(19.9, 15.2), p(21.8, 15.2));
    return {{frame, 1.75}, {letter.scaledAboutGridCenter(0.94), 0}};
}

std::vector<SystemStatusIcon::MenuLayer> memoryLayers() {
    GlyphPath card;
    // Clockwise from the top left. Each side has a notch 1.8 deep between y 8.75 and 12.95, and
    // the halves mirror each other about x = 12 (2.4 + 21.6 = 24), so a change on one side needs
    // its counterpart on the other.
    card.moveTo(p(3.8, 4.1));
    card.lineTo(p(20.2, 4.1));
    card.quadTo(p(21.6, 4.1), p(21.6, 5.5));
    card.lineTo(p(21.6, 8.75));
    card.lineTo(p(19.8, 9.95));
    card.lineTo(p(19.8, 11.75));
    card.lineTo(p(21.6, 12.95));
    card.lineTo(p(21.6, 16.2));
    card.quadTo(p(21.6, 17.6), p(20.2, 17.6));
    card.lineTo(p(3.8, 17.6));
    card.quadTo(p(2.4, 17.6), p(2.4, 16.2));
    card.lineTo(p(2.4, 12.95));
    card.lineTo(p(4.2, 11.75));
    card.lineTo(p(4.2, 9.95));
    card.lineTo(p(2.4, 8.75));
    card.lineTo(p(2.4, 5.5));
    card.quadTo(p(2.4, 4.1), p(3.8, 4.1));
    card.close();
    GlyphPath pins;
    // The pins start on the card's lower edge at 17.6; moving that edge means moving them too.
    for (double x : {6.5, 12.0, 17.5}) pins.addLine(p(x, 17.6), p(x, 20));
    GlyphPath marks;
    for (double x : {8.7, 15.3}) marks.addLine(p(x, 9.35), p(x, 12.35));
    return {{card, 1.75}, {pins, 1.75}, {marks, 1.55}};
}

std::vector<SystemStatusIcon::MenuLayer> storageLayers() {
    GlyphPath drive;
    drive.moveTo(p(7.2, 4.4));
    drive.lineTo(p(16.8, 4.4));
    drive.quadTo(p(17.8, 4.4), p(18.3, 5.3));
    drive.lineTo(p(21.7, 12.1));
    drive.quadTo(p(22, 12.5), p(22, 13));
    drive.lineTo(p(22, 18));
    drive.quadTo(p(22, 20), p(20, 20));
    drive.lineTo(p(4, 20));
    drive.quadTo(p(2, 20), p(2, 18));
    drive.lineTo(p(2, 13));
    drive.quadTo(p(2, 12.5), p(2.3, 12.1));
    drive.lineTo(p(5.7, 5.3));
    drive.quadTo(p(6.2, 4.4), p(7.2, 4.4));
    drive.close();
    GlyphPath line;
    line.addLine(p(2.4, 12.6), p(21.6, 12.6));
    GlyphPath light;
    // A filled dot centred on (6, 16.5), below the dividing line at 12.6.
    light.addEllipse(QRectF(5.35, 15.85, 1.3, 1.3));
    return {{drive, 1.85}, {line, 1.65}, {light, 0}};
}

}  // namespace

GlyphPath SystemStatusIcon::cpuLetter() {
    // A bold rounded C: outer bowl 8.003…16.44 by 7.1…16.9, inner bowl 9.997 (left),
    // 8.755 (top) and 15.25 (bottom), opening to the right.
    GlyphPath c;
    // One closed outline: along the outer edge to the lower tip, back through the inner bowl to
    // the upper tip, then round the outer left side. The opening is part of the contour, so no
    // second path has to be cut out.
    c.moveTo(p(12.38, 16.9));
    c.quadTo(p(14.9, 16.9), p(16.44, 13.54));
    c.lineTo(p(14.54, 13.54));
    c.quadTo(p(13.8, 15.25), p(12.38, 15.25));
    c.quadTo(p(9.997, 15.25), p(9.997, 12));
    c.quadTo(p(9.997, 8.755), p(12.38, 8.755));
    c.quadTo(p(13.8, 8.755), p(14.53, 10.56));
    c.lineTo(p(16.43, 10.56));
    c.quadTo(p(14.9, 7.1), p(12.38, 7.1));
    c.quadTo(p(8.003, 7.1), p(8.003, 12));
    c.quadTo(p(8.003, 16.9), p(12.38, 16.9));
    c.close();
    return c;
}

GlyphPath SystemStatusIcon::gpuLetter() {
    // A bold rounded G: outer bowl 7.744…16.36 by 7.1…16.9, inner bowl 9.735 (left),
    // 8.755 (top) and 15.25 (bottom), with a crossbar notch on the right.
    GlyphPath g;
    // Runs the outer bowl first and returns through the inner one; the straight segments from
    // (14.46, 13.12) form the crossbar before the curve closes the lower right.
    g.moveTo(p(12.22, 16.9));
    g.quadTo(p(7.744, 16.9), p(7.744, 12));
    g.quadTo(p(7.744, 7.1), p(12.22, 7.1));
    g.quadTo(p(15.1, 7.1), p(16.27, 10.29));
    g.lineTo(p(14.34, 10.29));
    g.quadTo(p(13.7, 8.755), p(12.22, 8.755));
    g.quadTo(p(9.735, 8.755), p(9.735, 12));
    g.quadTo(p(9.735, 15.25), p(12.3, 15.25));
    g.quadTo(p(14.46, 15.25), p(14.46, 13.12));
    g.lineTo(p(12.43, 13.12));
    g.lineTo(p(12.43, 11.69));
    g.lineTo(p(16.36, 11.69));
    g.lineTo(p(16.36, 12.87));
    g.quadTo(p(16.36, 16.9), p(12.22, 16.9));
    g.close();
    return g;
}

std::vector<SystemStatusIcon::MenuLayer> SystemStatusIcon::menuLayers(SystemMetric metric) {
    switch (metric) {
    case SystemMetric::cpu: return chipLayers(cpuLetter());
    case SystemMetric::gpu: return chipLayers(gpuLetter());
    case SystemMetric::memory: return memoryLayers();
    case SystemMetric::storage: return storageLayers();
    case SystemMetric::disk: {
        GlyphPath pulse;
        pulse.addPolyline({p(2.8, 12), p(7.6, 12), p(10.1, 5), p(13.9, 19), p(16.4, 12), p(21.2, 12)});
        return {{pulse, 2.0}};
    }
    case SystemMetric::network: {
        GlyphPath arrows;
        arrows.addPolyline({p(3, 16), p(7, 20), p(11, 16)});
        // The shaft starts at the arrowhead's tip, so the separate strokes join there.
        arrows.addLine(p(7, 20), p(7, 4));
        arrows.addPolyline({p(21, 8), p(17, 4), p(13, 8)});
        arrows.addLine(p(17, 4), p(17, 20));
        return {{arrows, 1.85}};
    }
    }
    // Reached only for a value outside the cases above; the image then has no layers and draws
    // nothing.
    return {};
}

QTransform SystemStatusIcon::menuOpticalTransform(SystemMetric metric) {
    double s = 1.0;
    // With 1.16 the pulse's peaks at y 5 and 19 move to 3.88 and 20.12; the network arrows shrink
    // instead, from 4…20 to about 4.57…19.43. Points at y = 12 stay put.
    if (metric == SystemMetric::storage || metric == SystemMetric::disk) s = 1.16;
    if (metric == SystemMetric::network) s = 22.3 / 24.0;
    // Maps p to (x, 12 + s·(y − 12)).
    return QTransform(1, 0, 0, s, 0, 12 - 12 * s);
}

double SystemStatusIcon::menuImageSize(SystemMetric metric) {
    return metric == SystemMetric::storage || metric == SystemMetric::network ? 18 : 20;
}

VectorImage SystemStatusIcon::menuImage(SystemMetric metric) {
    const double size = menuImageSize(metric);
    std::vector<MenuLayer> layers = menuLayers(metric);
    const QTransform optical = menuOpticalTransform(metric);
    // The correction is applied to the paths and not to the painter, because a vertical painter
    // scale would also make horizontal strokes thicker than vertical ones.
    for (MenuLayer& layer : layers) layer.path = layer.path.transformed(optical);
    // Layers and size are captured by copy, so the function does not depend on this call's local
    // variables.
    auto drawing = [layers, size](QPainter& painter, const QRectF& rect) {
        painter.save();
        painter.translate(rect.topLeft());
        painter.scale(rect.width() / kGrid, rect.height() / kGrid);
        for (const MenuLayer& layer : layers) {
            if (layer.width != 0) {
                // In an 18-point image a width of 1.85 becomes 1.85 · 24 / 18 ≈ 2.47 grid units,
                // and the painter's scale of 18 / 24 brings it back to 1.85. In a larger rectangle
                // the stroke grows along with the glyph.
                QPen pen(Qt::black, layer.width * kGrid / size);
                pen.setCapStyle(Qt::RoundCap);
                pen.setJoinStyle(Qt::RoundJoin);
                painter.strokePath(layer.path.toPainterPath(), pen);
            } else {
                painter.fillPath(layer.path.toPainterPath(Qt::WindingFill), Qt::black);
            }
        }
        painter.restore();
        return true;
    };
    return VectorImage(QSizeF(size, size), drawing, true);
}

}  // namespace quillon
