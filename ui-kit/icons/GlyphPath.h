#pragma once
// The vector path every glyph is defined in. Unlike QPainterPath it keeps move,
// line, quadratic curve, cubic curve and close as distinct elements: pixel
// snapping treats an open polyline differently from a closed or curved subpath,
// and QPainterPath would turn a quad into a cubic and a close into a line.
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QTransform>
#include <vector>

namespace quillon {

struct PathElement {
    enum class Type { move, line, quad, cubic, close };
    Type type;
    // 1 point for move and line, 2 for a quad (control, end), 3 for a cubic
    // (control 1, control 2, end), none for close.
    std::vector<QPointF> points;

    bool operator==(const PathElement&) const = default;
};

class GlyphPath {
public:
    void moveTo(QPointF point);
    void lineTo(QPointF point);
    void quadTo(QPointF control, QPointF end);
    void cubicTo(QPointF control1, QPointF control2, QPointF end);
    void close();

    // An open polyline: a move to the first point, then lines.
    void addPolyline(std::initializer_list<QPointF> points);
    void addLine(QPointF from, QPointF to) { addPolyline({from, to}); }
    // The ellipse inscribed in `rect`: a move, four quarter cubics, a close.
    void addEllipse(const QRectF& rect);
    // A rectangle with quarter-circle corners of `radius` (clamped to half the
    // shorter side), closed.
    void addRoundedRect(const QRectF& rect, double radius);
    // Cubic segments of a circular arc about `center` from `startDegrees` to
    // `endDegrees` (angles from +x toward +y, so increasing angles run clockwise on
    // a y-down screen), continuing the current subpath, or starting one when
    // there is none. Each segment sweeps at most `maxSweepDegrees`.
    void addArc(QPointF center, double radius, double startDegrees, double endDegrees, double maxSweepDegrees = 90);
    void addPath(const GlyphPath& other);

    const std::vector<PathElement>& elements() const { return elements_; }
    bool isEmpty() const { return elements_.empty(); }
    bool operator==(const GlyphPath&) const = default;

    GlyphPath transformed(const QTransform& transform) const;
    // Every point p becomes 12 + k·(p − 12): a scale about the 24-grid's centre.
    GlyphPath scaledAboutGridCenter(double k) const;
    // The bounds of the drawn geometry: curve extremes count, control points do not.
    QRectF boundingBox() const;
    QPainterPath toPainterPath(Qt::FillRule fillRule = Qt::WindingFill) const;

private:
    QPointF currentPoint() const;
    bool hasCurrentPoint() const;

    std::vector<PathElement> elements_;
};

}  // namespace quillon
