#include <gtest/gtest.h>

#include "ui-kit/icons/PixelGrid.h"

using namespace quillon;

namespace {

GlyphPath verticalLine(double x, double dx = 0) {
    GlyphPath path;
    path.addLine({x, 2}, {x + dx, 10});
    return path;
}

double firstX(const GlyphPath& path) { return path.elements().front().points.front().x(); }

}  // namespace

TEST(PixelGrid, SnapsStrokeEdgesOntoDevicePixels) {
    struct Case {
        double x, width, scale, expected;
    };
    const Case cases[] = {
        {3.3, 1, 2, 3.5},  // 1 point at scale 2: two pixels, edges on whole pixels at 3 and 4
        {3.3, 1, 1, 3.5},  // 1 pixel wide: centred on a half pixel
        {3.3, 2, 1, 3.0},  // 2 pixels wide: centred on a whole pixel
        {4.0, 1, 1, 4.5},  // halves round away from zero: 3.5 → 4
        {-1.0, 1, 1, -1.5}, // and -1.5 → -2
    };
    for (const auto& c : cases) {
        const GlyphPath snapped = PixelGrid::alignedLinearSubpaths(verticalLine(c.x), c.width, c.scale);
        EXPECT_DOUBLE_EQ(firstX(snapped), c.expected) << c.x << " width " << c.width << " scale " << c.scale;
        EXPECT_DOUBLE_EQ(snapped.elements()[1].points[0].x(), c.expected);
    }
}

TEST(PixelGrid, ToleranceDecidesWhatCountsAsVertical) {
    EXPECT_DOUBLE_EQ(firstX(PixelGrid::alignedLinearSubpaths(verticalLine(3.3, 0.000005), 1, 1)), 3.5);
    EXPECT_DOUBLE_EQ(firstX(PixelGrid::alignedLinearSubpaths(verticalLine(3.3, 0.00002), 1, 1)), 3.3);
}

TEST(PixelGrid, ClosedOrCurvedSubpathsStayAsTheyAre) {
    GlyphPath closed;
    closed.moveTo({1.3, 1.3});
    closed.lineTo({8.3, 1.3});
    closed.lineTo({8.3, 8.3});
    closed.lineTo({1.3, 8.3});
    closed.close();
    EXPECT_EQ(PixelGrid::alignedLinearSubpaths(closed, 1, 1), closed);

    // The same four sides as an open polyline are snapped.
    GlyphPath open;
    open.addPolyline({{1.3, 1.3}, {8.3, 1.3}, {8.3, 8.3}, {1.3, 8.3}, {1.3, 1.3}});
    const GlyphPath snapped = PixelGrid::alignedLinearSubpaths(open, 1, 1);
    std::vector<QPointF> points;
    for (const auto& e : snapped.elements()) points.push_back(e.points[0]);
    // Each point moves along the axes of the segments it belongs to, judged on the
    // original coordinates; the first and last points belong to one segment each.
    EXPECT_EQ(points, (std::vector<QPointF>{{1.3, 1.5}, {8.5, 1.5}, {8.5, 8.5}, {1.5, 8.5}, {1.5, 1.3}}));

    GlyphPath curved;
    curved.moveTo({1.3, 1.3});
    curved.lineTo({8.3, 1.3});
    curved.quadTo({10, 5}, {8.3, 8.3});
    EXPECT_EQ(PixelGrid::alignedLinearSubpaths(curved, 1, 1), curved);
}

TEST(PixelGrid, SubpathsAreJudgedOneByOneAndStrayElementsDropped) {
    GlyphPath path;
    path.lineTo({5, 5});  // before any move: dropped
    path.addLine({2.2, 1}, {2.2, 9});
    path.addEllipse({0, 0, 4, 4});
    const GlyphPath snapped = PixelGrid::alignedLinearSubpaths(path, 1, 1);
    EXPECT_EQ(snapped.elements().front().type, PathElement::Type::move);
    EXPECT_DOUBLE_EQ(firstX(snapped), 2.5);
    EXPECT_EQ(snapped.elements().size(), path.elements().size() - 1);
    EXPECT_EQ(snapped.elements().back().type, PathElement::Type::close);
}

TEST(PixelGrid, AZeroLengthSegmentGetsBothSnaps) {
    GlyphPath dot;
    dot.addLine({3.3, 4.2}, {3.3, 4.2});
    const GlyphPath snapped = PixelGrid::alignedLinearSubpaths(dot, 1, 1);
    EXPECT_EQ(snapped.elements()[0].points[0], QPointF(3.5, 4.5));
    EXPECT_EQ(snapped.elements()[1].points[0], QPointF(3.5, 4.5));
}
