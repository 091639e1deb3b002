#pragma once
// The insertion line's shape: a line one point above the landing slot's card, six
// points longer on each side, broken where the floating copy covers it, with a
// 4-point dot centred on its left end (drawn also when the line is broken). Pure.
#include <QLineF>
#include <QList>
#include <QRectF>
#include <optional>

namespace quillon {

struct TodoInsertionLineGeometry {
    QList<QLineF> segments;
    QRectF dot;

    static TodoInsertionLineGeometry make(const QRectF& slot, const std::optional<QRectF>& card);
};

}  // namespace quillon
