/*
 * Clips exclusions to the line band, reduces each overlap to its horizontal extent, then sweeps
 * those intervals from the left to collect gaps.
 */
#include "ui-kit/text/ExclusionGeometry.h"

#include <algorithm>
#include <utility>

namespace quillon {

QList<LineSegment> freeSegments(const QList<QPainterPath>& exclusions, double width, double top, double height) {
    const double right = std::max(0.0, width);
    QList<std::pair<double, double>> covered;
    const QRectF band(0, top, right, height);
    QPainterPath bandPath;
    bandPath.addRect(band);
    for (const QPainterPath& exclusion : exclusions) {
        // The control-point box encloses the curve, so this cheap test skips needless path
        // clipping.
        if (exclusion.isEmpty() || !exclusion.controlPointRect().intersects(band)) continue;
        const QRectF overlap = exclusion.intersected(bandPath).boundingRect();
        if (overlap.isEmpty()) continue;
        covered.append({std::max(0.0, overlap.left()), std::min(right, overlap.right())});
    }
    std::sort(covered.begin(), covered.end());

    QList<LineSegment> segments;
    double x = 0;
    for (const auto& [start, end] : covered) {
        if (start > x) segments.append({x, start - x});
        // Keeps x from moving back: after {0, 50}, a nested {10, 20} leaves it at 50.
        x = std::max(x, end);
    }
    // Zero width without overlaps still yields {0, 0}; a fully covered band yields an empty list.
    if (x < right || covered.isEmpty()) segments.append({x, right - x});
    return segments;
}

double exclusionsBottom(const QList<QPainterPath>& exclusions) {
    double bottom = 0;
    for (const QPainterPath& exclusion : exclusions) {
        if (!exclusion.isEmpty()) bottom = std::max(bottom, exclusion.controlPointRect().bottom());
    }
    return bottom;
}

}  // namespace quillon
