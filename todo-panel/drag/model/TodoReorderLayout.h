#pragma once
// The rows taking part in one reorder, in their stored order, with the frames they
// rest at. While a row is held, the others are laid out as if it were taken out and
// put back at the drop slot: rows are stacked by their heights from the first row's
// top, each keeping its own x, width and height (the list stacks its rows with no
// spacing between them, each frame including the margins around its card).
#include <QHash>
#include <QList>
#include <QRectF>
#include <QUuid>
#include <optional>

namespace quillon {

class TodoReorderLayout {
public:
    // None when `ids` is empty or any id of it has no frame.
    static std::optional<TodoReorderLayout> make(QList<QUuid> ids, QHash<QUuid, QRectF> frames);

    const QList<QUuid>& ids() const { return ids_; }
    // Position of `id` in the stored order, or -1.
    qsizetype indexOf(const QUuid& id) const { return ids_.indexOf(id); }
    std::optional<QRectF> restingFrame(const QUuid& id) const;

    // The ids with `moving` taken out and put back at `to`, clamped to 0 … count of the rest.
    QList<QUuid> order(const QUuid& moving, qsizetype to) const;

    // Where `id` is drawn in `order(moving, to)`. An id outside the layout keeps its own
    // frame; an id the layout knows no frame for has none.
    std::optional<QRectF> frame(const QUuid& id, const QUuid& moving, qsizetype to) const;

    // The slot 0 … count − 1 whose provisional top is nearest to `originY`; ties keep
    // the lower slot. One row (or a moving id the layout cannot place) gives 0. Linear
    // in the rows.
    qsizetype targetIndex(const QUuid& moving, double originY) const;

private:
    TodoReorderLayout(QList<QUuid> ids, QHash<QUuid, QRectF> frames);

    QList<QUuid> ids_;
    QHash<QUuid, QRectF> frames_;
};

}  // namespace quillon
