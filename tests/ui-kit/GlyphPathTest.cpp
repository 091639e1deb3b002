/*
 * Tests GlyphPath by building small outlines with whole-number geometry and comparing the stored
 * elements or the bounding box with values worked out by hand. Element order is read through
 * `types`, which drops the points, and boxes go through `expectNear`, which allows for rounding
 * and curve approximation. The cases cover conversion to QPainterPath, closed shapes, curve
 * extremes, arc splitting and scaling.
 */
#include <gtest/gtest.h>

#include "ui-kit/icons/GlyphPath.h"

using namespace quillon;
using Type = PathElement::Type;

namespace {

std::vector<Type> types(const GlyphPath& path) {
    std::vector<Type> result;
    for (const auto& e : path.elements()) result.push_back(e.type);
    return result;
}

// Compares the four edges, not origin and size, so a failure names the side that moved.
void expectNear(QRectF actual, QRectF expected, double tolerance = 1e-4) {
    EXPECT_NEAR(actual.left(), expected.left(), tolerance);
    EXPECT_NEAR(actual.top(), expected.top(), tolerance);
    EXPECT_NEAR(actual.right(), expected.right(), tolerance);
    EXPECT_NEAR(actual.bottom(), expected.bottom(), tolerance);
}

}  // namespace

TEST(GlyphPath, KeepsQuadsAndClosesAsTheirOwnElements) {
    GlyphPath path;
    path.moveTo({0, 0});
    path.quadTo({5, 5}, {10, 0});
    path.lineTo({10, 10});
    path.close();
    EXPECT_EQ(types(path), (std::vector{Type::move, Type::quad, Type::line, Type::close}));
    EXPECT_EQ(path.elements()[1].points, (std::vector<QPointF>{{5, 5}, {10, 0}}));

    // Converting for drawing still closes the subpath.
    const QPainterPath painter = path.toPainterPath();
    // The last point drawn is (10, 10), so x = 0 at the end means the close added a line back to
    // the start at (0, 0).
    EXPECT_EQ(painter.elementAt(painter.elementCount() - 1).x, 0);
}

TEST(GlyphPath, EllipsesAndRoundedRectsAreClosedCurves) {
    GlyphPath ellipse;
    ellipse.addEllipse({2, 2, 20, 20});
    EXPECT_EQ(types(ellipse), (std::vector{Type::move, Type::cubic, Type::cubic, Type::cubic, Type::cubic, Type::close}));
    expectNear(ellipse.boundingBox(), {2, 2, 20, 20});

    GlyphPath rounded;
    rounded.addRoundedRect({3, 3, 18, 18}, 2);
    EXPECT_EQ(rounded.elements().back().type, Type::close);
    expectNear(rounded.boundingBox(), {3, 3, 18, 18});
}

TEST(GlyphPath, BoundingBoxCountsCurveExtremesNotControlPoints) {
    GlyphPath quad;
    quad.moveTo({0, 0});
    quad.quadTo({5, 10}, {10, 0});  // reaches y = 5 at t = 0.5, control at 10
    expectNear(quad.boundingBox(), {0, 0, 10, 5});

    GlyphPath cubic;
    cubic.moveTo({0, 0});
    cubic.cubicTo({0, 8}, {10, 8}, {10, 0});  // reaches y = 6
    expectNear(cubic.boundingBox(), {0, 0, 10, 6});
}

TEST(GlyphPath, ArcSegmentsFollowTheCircle) {
    GlyphPath arc;
    // Angles are in degrees and grow clockwise on screen, since y points down. The sweep is 400 -
    // 140 = 260, split at 90 per segment, and it ends at 400 - 360 = 40.
    arc.addArc({12, 12}, 10, 140, 400, 90);
    // A move and three cubics of 90°, 90° and 80°.
    EXPECT_EQ(types(arc), (std::vector{Type::move, Type::cubic, Type::cubic, Type::cubic}));
    const QPointF end = arc.elements().back().points.back();
    EXPECT_NEAR(end.x(), 12 + 10 * std::cos(40 * M_PI / 180), 1e-9);
    EXPECT_NEAR(end.y(), 12 + 10 * std::sin(40 * M_PI / 180), 1e-9);
    // Over the top: the highest point is the radius above the centre.
    EXPECT_NEAR(arc.boundingBox().top(), 2, 1e-3);
}

TEST(GlyphPath, ScaleAboutGridCenterKeepsTheCenter) {
    GlyphPath path;
    path.addLine({12, 12}, {22, 12});
    const GlyphPath scaled = path.scaledAboutGridCenter(1.1);
    EXPECT_EQ(scaled.elements()[0].points[0], QPointF(12, 12));
    // The centre is (12, 12), so x = 22 lies 10 away and lands at 12 + 10 * 1.1 = 23.
    EXPECT_NEAR(scaled.elements()[1].points[0].x(), 23, 1e-12);
}
