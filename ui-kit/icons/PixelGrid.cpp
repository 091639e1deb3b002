/*
 * Splits a path into subpaths, moves the straight axis-parallel ones onto the device-pixel grid,
 * and rebuilds the whole path in its original order. Coordinates and stroke width must already be
 * in the units that `scale` converts to device pixels, so callers fit a glyph to its target before
 * aligning it.
 */
#include "ui-kit/icons/PixelGrid.h"

#include <cmath>

namespace quillon {

namespace {

constexpr double kAxisTolerance = 1e-5;

using Subpath = std::vector<PathElement>;

// A close element makes this false too, so a closed rectangle made only of lines keeps its
// coordinates.
bool isLinear(const Subpath& subpath) {
    for (const auto& e : subpath) {
        if (e.type != PathElement::Type::move && e.type != PathElement::Type::line) return false;
    }
    return true;
}

}  // namespace

// Rounds the stroke's leading edge, not its centre. With value 7.3, width 1.5 and scale 2 the edge
// 6.55 becomes pixel 13, or 6.5, and the centre 7.25. The other edge, 8.0, is also on a boundary
// because the width covers a whole 3 pixels.
double PixelGrid::snap(double value, double width, double scale) {
    const double half = width / 2;
    // std::round rounds halves away from zero.
    return std::round((value - half) * scale) / scale + half;
}

GlyphPath PixelGrid::alignedLinearSubpaths(const GlyphPath& path, double width, double scale) {
    std::vector<Subpath> subpaths;
    for (const auto& e : path.elements()) {
        if (e.type == PathElement::Type::move) subpaths.emplace_back();
        if (subpaths.empty()) continue;  // elements before any move are dropped
        subpaths.back().push_back(e);
    }

    for (auto& subpath : subpaths) {
        if (!isLinear(subpath)) continue;
        // Segments are judged on untouched coordinates; otherwise snapping one segment could
        // change whether the next still counts as horizontal or vertical.
        std::vector<QPointF> original;
        for (const auto& e : subpath) original.push_back(e.points[0]);
        for (size_t i = 0; i + 1 < original.size(); ++i) {
            const QPointF a = original[i], b = original[i + 1];
            if (std::abs(a.x() - b.x()) < kAxisTolerance) {
                const double x = snap(a.x(), width, scale);
                subpath[i].points[0].setX(x);
                // Both ends get the same x, so the segment stays exactly vertical. A corner
                // between a vertical and a horizontal segment takes its x from one and its y from
                // the other.
                subpath[i + 1].points[0].setX(x);
            }
            if (std::abs(a.y() - b.y()) < kAxisTolerance) {
                const double y = snap(a.y(), width, scale);
                subpath[i].points[0].setY(y);
                subpath[i + 1].points[0].setY(y);
            }
        }
    }

    GlyphPath result;
    for (const auto& subpath : subpaths) {
        for (const auto& e : subpath) {
            switch (e.type) {
            case PathElement::Type::move: result.moveTo(e.points[0]); break;
            case PathElement::Type::line: result.lineTo(e.points[0]); break;
            case PathElement::Type::quad: result.quadTo(e.points[0], e.points[1]); break;
            case PathElement::Type::cubic: result.cubicTo(e.points[0], e.points[1], e.points[2]); break;
            case PathElement::Type::close: result.close(); break;
            }
        }
    }
    return result;
}

}  // namespace quillon
