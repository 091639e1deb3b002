/*
 * Builds the placeholder outlines on a fixed grid and strokes them into images of a requested
 * size. image() captures the outline and colour by value in a drawing function that runs at paint
 * time, when the grid is scaled to the target rectangle. Stroke widths are therefore grid units
 * too, and small sizes adjust them to suit the screen.
 */
#include "quick-launch/icons/QuickLaunchGlyph.h"

#include <QPainter>
#include <QPen>

#include "ui-kit/icons/QuillonIcon.h"

namespace quillon::QuickLaunchGlyph {

namespace {

constexpr double kGrid = 24;
constexpr double kSmallLimit = 18;

// Two mirrored curves form the meridians and a straight line the equator. The left curve's middle
// lies at x = (12 + 3 × 6.667 + 3 × 6.667 + 12) / 8 = 8, the right one's at 16.
void addGlobeLines(GlyphPath& path) {
    path.moveTo({12, 2});
    path.cubicTo({6.6666667, 7.6}, {6.6666667, 16.4}, {12, 22});
    path.cubicTo({17.3333333, 16.4}, {17.3333333, 7.6}, {12, 2});
    path.moveTo({2, 12});
    path.lineTo({22, 12});
}

GlyphPath globeCircle() {
    GlyphPath path;
    path.addEllipse(QRectF(2, 2, 20, 20));
    return path;
}

void stroke(QPainter& painter, const GlyphPath& path, const QColor& ink, double width) {
    QPen pen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path.toPainterPath());
}

}  // namespace

GlyphPath path(const QString& name) {
    GlyphPath path;
    if (name == QLatin1String("folder")) {
        path.moveTo({20, 20});
        // A rounded corner of radius 2: the control point lies 2 × 0.5523 = 1.1046 units along
        // from the corner's start, the usual cubic approximation of a quarter circle.
        path.cubicTo({21.1045695, 20}, {22, 19.1045695}, {22, 18});
        path.lineTo({22, 8});
        path.cubicTo({22, 6.8954305}, {21.1045695, 6}, {20, 6});
        path.lineTo({12.1, 6});
        path.cubicTo({11.4203326, 6.0066636}, {10.7838024, 5.667683}, {10.41, 5.1});
        path.lineTo({9.6, 3.9});
        path.cubicTo({9.2300775, 3.3382797}, {8.6025863, 3.0001108}, {7.93, 3});
        path.lineTo({4, 3});
        path.cubicTo({2.8954305, 3}, {2, 3.8954305}, {2, 5});
        path.lineTo({2, 18});
        path.cubicTo({2, 19.1045695}, {2.8954305, 20}, {4, 20});
        path.lineTo({20, 20});
        path.close();
    } else if (name == QLatin1String("file")) {
        path.moveTo({6, 22});
        path.cubicTo({4.8954305, 22}, {4, 21.1045695}, {4, 20});
        path.lineTo({4, 4});
        path.cubicTo({4, 2.8954305}, {4.8954305, 2}, {6, 2});
        path.lineTo({14, 2});
        path.cubicTo({14.6393651, 1.9989637}, {15.2527151, 2.2530865}, {15.704, 2.706});
        path.lineTo({19.292, 6.294});
        path.cubicTo({19.7461399, 6.7454441}, {20.0010404, 7.3596535}, {20, 8});
        path.lineTo({20, 20});
        path.cubicTo({20, 21.1045695}, {19.1045695, 22}, {18, 22});
        path.lineTo({6, 22});
        path.close();
        // A second, open subpath draws the fold inside the closed sheet.
        path.moveTo({14, 2});
        path.lineTo({14, 7});
        path.cubicTo({14, 7.5522847}, {14.4477153, 8}, {15, 8});
        path.lineTo({20, 8});
    } else if (name == QLatin1String("globe")) {
        path.addPath(globeCircle());
        addGlobeLines(path);
    }
    return path;
}

double strokeUnits(double size) {
    // Converts the nominal width to points, rounds it there, then converts it back to grid units.
    // At size 18, 2.8 × 18 / 24 = 2.1 points rounds to 2, which is 2 × 24 / 18 = 2.67 units. The
    // size must be above zero because it is a divisor.
    if (size > kSmallLimit) return 2;
    // The nominal 2.8-unit stroke, rounded to a half point on screen.
    return roundedToHalfPoint(2.8 * size / kGrid) * kGrid / size;
}

VectorImage image(const QString& name, double size, bool isTemplate, const QColor& ink) {
    const GlyphPath outline = path(name);
    const QColor color = isTemplate ? QColor(Qt::black) : ink;
    auto drawing = [name, size, outline, color](QPainter& painter, const QRectF& rect) {
        if (!painter.isActive()) return false;
        painter.save();
        painter.translate(rect.left(), rect.top());
        painter.scale(rect.width() / kGrid, rect.height() / kGrid);
        // The small globe needs two strokes because one path takes a single pen width. At 18
        // points, the lines are 2 × 18 / 24 = 1.5 points wide and the circle 8/3 × 18 / 24 = 2
        // points. The circle goes last, covering the ends of the lines.
        if (name == QLatin1String("globe") && size <= kSmallLimit) {
            GlyphPath lines;
            addGlobeLines(lines);
            stroke(painter, lines, color, 2);
            stroke(painter, globeCircle(), color, 8.0 / 3.0);
        } else if (!outline.isEmpty()) {
            stroke(painter, outline, color, strokeUnits(size));
        }
        painter.restore();
        return true;
    };
    return VectorImage(QSizeF(size, size), std::move(drawing), isTemplate);
}

}  // namespace quillon::QuickLaunchGlyph
