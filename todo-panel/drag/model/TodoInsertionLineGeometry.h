#pragma once
// The insertion line's shape: a line one point above the landing slot's card, six
// points longer on each side, with a 4-point dot centred on its left end. It is drawn
// over the floating copy of the dragged row, so it is never broken. Pure.
#include <QLineF>
#include <QList>
#include <QRectF>
#include <optional>

namespace quillon {

struct TodoInsertionLineGeometry {
    QList<QLineF> segments;
    QRectF dot;

    static TodoInsertionLineGeometry make(const QRectF& slot);
};

}  // namespace quillon
