/*
 * Stores a glyph as an ordered list of elements and derives everything else from that list. The
 * add methods append moves, lines, curves and closes; the current point is not stored but found by
 * searching backwards. Bounds and the painter path are computed afresh on each call by walking the
 * list forwards. Order therefore carries meaning: a segment starts where the element before it
 * ended, and a close returns to the latest move.
 */
#include "ui-kit/icons/GlyphPath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillon {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The handle length that makes a cubic follow a circular arc of `sweep` radians.
double arcHandle(double sweep, double radius) { return 4.0 / 3.0 * std::tan(sweep / 4.0) * radius; }

// Starts inside out, with the minimum at +infinity and the maximum at −infinity, so the first
// point sets all four sides. Until then minX exceeds maxX, which is what empty() tests.
struct Bounds {
    double minX = std::numeric_limits<double>::infinity();
    double minY = std::numeric_limits<double>::infinity();
    double maxX = -std::numeric_limits<double>::infinity();
    double maxY = -std::numeric_limits<double>::infinity();

    void add(QPointF p) {
        minX = std::min(minX, p.x());
        minY = std::min(minY, p.y());
        maxX = std::max(maxX, p.x());
        maxY = std::max(maxY, p.y());
    }
    bool empty() const { return minX > maxX; }
};

// Roots in (0, 1) of a·t² + b·t + c.
std::vector<double> unitRoots(double a, double b, double c) {
    std::vector<double> roots;
    constexpr double eps = 1e-12;
    // Quadratic curves pass a = 0, and a cubic's leading term can vanish too; dividing by 2a would
    // then fail, so the equation is solved as linear. If b is also near zero there is no single
    // root and none is returned.
    if (std::abs(a) < eps) {
        if (std::abs(b) > eps) roots.push_back(-c / b);
    } else {
        const double d = b * b - 4 * a * c;
        if (d >= 0) {
            const double s = std::sqrt(d);
            roots.push_back((-b + s) / (2 * a));
            roots.push_back((-b - s) / (2 * a));
        }
    }
    // Roots at 0 and 1 are the segment's ends, which boundingBox already covers, so only turning
    // points strictly inside are kept.
    roots.erase(std::remove_if(roots.begin(), roots.end(), [](double t) { return t <= 0 || t >= 1; }), roots.end());
    return roots;
}

QPointF quadAt(QPointF p0, QPointF p1, QPointF p2, double t) {
    const double u = 1 - t;
    return u * u * p0 + 2 * u * t * p1 + t * t * p2;
}

QPointF cubicAt(QPointF p0, QPointF p1, QPointF p2, QPointF p3, double t) {
    const double u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

}  // namespace

bool GlyphPath::hasCurrentPoint() const {
    // Looks for a move anywhere in the list, so a closed path still has a current point.
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        if (it->type == PathElement::Type::move) return true;
    }
    return false;
}

QPointF GlyphPath::currentPoint() const {
    // After a close the current point is the start of the closed subpath.
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        if (it->type == PathElement::Type::close) {
            // The nearest move before the close began the subpath that it closed.
            for (auto start = it; start != elements_.rend(); ++start) {
                if (start->type == PathElement::Type::move) return start->points.front();
            }
            return {};
        }
        if (!it->points.empty()) return it->points.back();
    }
    return {};
}

void GlyphPath::moveTo(QPointF point) { elements_.push_back({PathElement::Type::move, {point}}); }
void GlyphPath::lineTo(QPointF point) { elements_.push_back({PathElement::Type::line, {point}}); }
void GlyphPath::quadTo(QPointF control, QPointF end) { elements_.push_back({PathElement::Type::quad, {control, end}}); }
void GlyphPath::cubicTo(QPointF control1, QPointF control2, QPointF end) {
    elements_.push_back({PathElement::Type::cubic, {control1, control2, end}});
}
void GlyphPath::close() { elements_.push_back({PathElement::Type::close, {}}); }

void GlyphPath::addPolyline(std::initializer_list<QPointF> points) {
    bool first = true;
    for (QPointF point : points) {
        if (first) moveTo(point);
        else lineTo(point);
        first = false;
    }
}

void GlyphPath::addEllipse(const QRectF& rect) {
    const QPointF c = rect.center();
    const double rx = rect.width() / 2, ry = rect.height() / 2;
    // For a quarter turn the handle is 4/3·tan(π/8), about 0.5523 of the radius. An ellipse 16
    // wide has rx = 8 and kx of about 4.42.
    const double kx = arcHandle(kPi / 2, rx), ky = arcHandle(kPi / 2, ry);
    // Starts at the right-hand point and runs through the bottom, as the platform's ellipse does.
    moveTo({c.x() + rx, c.y()});
    cubicTo({c.x() + rx, c.y() + ky}, {c.x() + kx, c.y() + ry}, {c.x(), c.y() + ry});
    cubicTo({c.x() - kx, c.y() + ry}, {c.x() - rx, c.y() + ky}, {c.x() - rx, c.y()});
    cubicTo({c.x() - rx, c.y() - ky}, {c.x() - kx, c.y() - ry}, {c.x(), c.y() - ry});
    cubicTo({c.x() + kx, c.y() - ry}, {c.x() + rx, c.y() - ky}, {c.x() + rx, c.y()});
    close();
}

void GlyphPath::addRoundedRect(const QRectF& rect, double radius) {
    // Corners larger than half the shorter side would overlap. With r = 0 the handles are zero
    // too, and each corner cubic shrinks to a point.
    const double r = std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2);
    const double k = arcHandle(kPi / 2, r);
    const double l = rect.left(), t = rect.top(), ri = rect.right(), b = rect.bottom();
    // Starts on the top edge just past the top-left corner and runs clockwise on a y-down screen;
    // the last cubic ends at this same point before the close.
    moveTo({l + r, t});
    lineTo({ri - r, t});
    cubicTo({ri - r + k, t}, {ri, t + r - k}, {ri, t + r});
    lineTo({ri, b - r});
    cubicTo({ri, b - r + k}, {ri - r + k, b}, {ri - r, b});
    lineTo({l + r, b});
    cubicTo({l + r - k, b}, {l, b - r + k}, {l, b - r});
    lineTo({l, t + r});
    cubicTo({l, t + r - k}, {l + r - k, t}, {l + r, t});
    close();
}

void GlyphPath::addArc(QPointF center, double radius, double startDegrees, double endDegrees, double maxSweepDegrees) {
    auto pointAt = [&](double radians) {
        return QPointF(center.x() + radius * std::cos(radians), center.y() + radius * std::sin(radians));
    };
    const double start = startDegrees * kPi / 180, end = endDegrees * kPi / 180;
    const double direction = end >= start ? 1.0 : -1.0;
    const double maxSweep = std::abs(maxSweepDegrees) * kPi / 180;
    const QPointF first = pointAt(start);
    // The arc joins an existing subpath by a line unless it already starts there. QPointF compares
    // with a tolerance, so a rounding difference adds no tiny line.
    if (!hasCurrentPoint()) moveTo(first);
    else if (currentPoint() != first) lineTo(first);
    double from = start;
    // Splits the sweep into pieces: 0 to 200 degrees with a maximum of 90 gives 90, 90 and 20. The
    // tolerance keeps a rounding remainder from adding a sliver. Equal angles add no cubic. Each
    // pass advances by at most maxSweep, so that value must not be zero.
    while (direction * (end - from) > 1e-12) {
        const double sweep = std::min(maxSweep, direction * (end - from));
        const double to = from + direction * sweep;
        // The tangents below point towards increasing angles; the sign turns the handles round
        // when the arc runs the other way.
        const double handle = direction * arcHandle(sweep, radius);
        const QPointF p0 = pointAt(from), p3 = pointAt(to);
        const QPointF tangent0(-std::sin(from), std::cos(from)), tangent3(-std::sin(to), std::cos(to));
        cubicTo(p0 + handle * tangent0, p3 - handle * tangent3, p3);
        from = to;
    }
}

void GlyphPath::addPath(const GlyphPath& other) {
    elements_.insert(elements_.end(), other.elements_.begin(), other.elements_.end());
}

GlyphPath GlyphPath::transformed(const QTransform& transform) const {
    GlyphPath result;
    result.elements_ = elements_;
    for (auto& element : result.elements_) {
        // Control points are mapped like end points, which gives the exact curve for scales,
        // shifts and rotations.
        for (auto& point : element.points) point = transform.map(point);
    }
    return result;
}

GlyphPath GlyphPath::scaledAboutGridCenter(double k) const {
    // The shift 12 − 12k keeps 12 in place. With k = 0.5 it is 6, so 24 goes to 18 and 12 stays
    // 12.
    return transformed(QTransform(k, 0, 0, k, 12 - 12 * k, 12 - 12 * k));
}

// Walks the elements while tracking the current point, since a curve's start is not stored in its
// element. For each curve it adds the end point and the points where x or y turns. Stroke width is
// not included.
QRectF GlyphPath::boundingBox() const {
    Bounds bounds;
    QPointF current;
    QPointF subpathStart;
    for (const auto& e : elements_) {
        switch (e.type) {
        case PathElement::Type::move:
            current = subpathStart = e.points[0];
            bounds.add(current);
            break;
        case PathElement::Type::line:
            current = e.points[0];
            bounds.add(current);
            break;
        case PathElement::Type::quad: {
            const QPointF p0 = current, p1 = e.points[0], p2 = e.points[1];
            bounds.add(p2);
            for (int axis = 0; axis < 2; ++axis) {
                auto v = [axis](QPointF p) { return axis == 0 ? p.x() : p.y(); };
                // The arguments are the curve's derivative, which is linear in t. For y values 0,
                // 10, 0 it is −40t + 20, so the turn is at t = 0.5 with y = 5, not the control
                // point's 10.
                for (double t : unitRoots(0, 2 * (v(p0) - 2 * v(p1) + v(p2)), 2 * (v(p1) - v(p0))))
                    bounds.add(quadAt(p0, p1, p2, t));
            }
            current = p2;
            break;
        }
        case PathElement::Type::cubic: {
            const QPointF p0 = current, p1 = e.points[0], p2 = e.points[1], p3 = e.points[2];
            bounds.add(p3);
            for (int axis = 0; axis < 2; ++axis) {
                auto v = [axis](QPointF p) { return axis == 0 ? p.x() : p.y(); };
                // a, b and c are the derivative's coefficients on one axis. For x values 5, 5, 19,
                // 19 they are −84, 84 and 0, with roots 0 and 1; both are ends, so x stays within
                // 5 to 19.
                const double a = 3 * (-v(p0) + 3 * v(p1) - 3 * v(p2) + v(p3));
                const double b = 6 * (v(p0) - 2 * v(p1) + v(p2));
                const double c = 3 * (v(p1) - v(p0));
                for (double t : unitRoots(a, b, c)) bounds.add(cubicAt(p0, p1, p2, p3, t));
            }
            current = p3;
            break;
        }
        case PathElement::Type::close:
            // A segment that follows a close without a move starts here, so its curve extremes
            // depend on this reset.
            current = subpathStart;
            break;
        }
    }
    // No point was added, so the infinities must not reach the rectangle.
    if (bounds.empty()) return {};
    return QRectF(QPointF(bounds.minX, bounds.minY), QPointF(bounds.maxX, bounds.maxY));
}

QPainterPath GlyphPath::toPainterPath(Qt::FillRule fillRule) const {
    QPainterPath path;
    path.setFillRule(fillRule);
    for (const auto& e : elements_) {
        switch (e.type) {
        case PathElement::Type::move: path.moveTo(e.points[0]); break;
        case PathElement::Type::line: path.lineTo(e.points[0]); break;
        case PathElement::Type::quad: path.quadTo(e.points[0], e.points[1]); break;
        case PathElement::Type::cubic: path.cubicTo(e.points[0], e.points[1], e.points[2]); break;
        case PathElement::Type::close: path.closeSubpath(); break;
        }
    }
    return path;
}

}  // namespace quillon
