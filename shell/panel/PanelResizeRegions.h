#pragma once
// Which bands of a panel's content are the same before and after a change: the
// rows at the top that are identical in both pictures, and the rows at the bottom
// that are identical (allowing the new footer to sit one pixel row higher or lower).
// Both bands are then narrowed until each edge lies within rows of one flat colour
// in both pictures, so that an edge never cuts through a line of text. Pure.
//
// Pictures are QImages with rows top first; rows are compared as raw bytes up to the
// end of their pixels (padding is ignored). Sizes are the pictures' logical sizes in
// points; results are in points. (0, 0) means the pictures have nothing in common
// or cannot be compared.
#include <QImage>
#include <QSizeF>

namespace quillon {

struct PanelResizeRegions {
    double upperHeight = 0;
    double lowerHeight = 0;

    static PanelResizeRegions matching(const QImage& source, QSizeF sourceSize, const QImage& target,
                                       QSizeF targetSize, double ignoredBottomHeight);

    bool operator==(const PanelResizeRegions&) const = default;
};

}  // namespace quillon
