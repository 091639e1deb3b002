#pragma once
// Where a line may stand when other controls occupy parts of a text container: the free
// horizontal stretches of one line band, left to right, around the exclusion shapes.
#include <QList>
#include <QPainterPath>

namespace quillon {

struct LineSegment {
    double x = 0;
    double width = 0;

    friend bool operator==(const LineSegment&, const LineSegment&) = default;
};

// The parts of [0, width] that no exclusion covers within the band [top, top + height),
// in container coordinates (y down). An exclusion counts where its filled area meets the band.
QList<LineSegment> freeSegments(const QList<QPainterPath>& exclusions, double width, double top, double height);

// The lowest point any exclusion reaches; 0 without exclusions. Below it lines use the full width.
double exclusionsBottom(const QList<QPainterPath>& exclusions);

}  // namespace quillon
