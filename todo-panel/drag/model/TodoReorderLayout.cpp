#include "todo-panel/drag/model/TodoReorderLayout.h"

#include <algorithm>
#include <cmath>

namespace quillon {

TodoReorderLayout::TodoReorderLayout(QList<QUuid> ids, QHash<QUuid, QRectF> frames)
    : ids_(std::move(ids)), frames_(std::move(frames)) {}

std::optional<TodoReorderLayout> TodoReorderLayout::make(QList<QUuid> ids, QHash<QUuid, QRectF> frames) {
    if (ids.isEmpty()) return std::nullopt;
    for (const QUuid& id : ids) {
        if (!frames.contains(id)) return std::nullopt;
    }
    return TodoReorderLayout(std::move(ids), std::move(frames));
}

std::optional<QRectF> TodoReorderLayout::restingFrame(const QUuid& id) const {
    const auto found = frames_.constFind(id);
    if (found == frames_.cend()) return std::nullopt;
    return found.value();
}

QList<QUuid> TodoReorderLayout::order(const QUuid& moving, qsizetype to) const {
    QList<QUuid> result;
    result.reserve(ids_.size() + 1);
    for (const QUuid& id : ids_) {
        if (id != moving) result.append(id);
    }
    result.insert(std::clamp<qsizetype>(to, 0, result.size()), moving);
    return result;
}

std::optional<QRectF> TodoReorderLayout::frame(const QUuid& id, const QUuid& moving, qsizetype to) const {
    if (!ids_.contains(id) && id != moving) return restingFrame(id);
    double y = frames_.value(ids_.first()).top();
    for (const QUuid& placed : order(moving, to)) {
        const auto found = frames_.constFind(placed);
        if (placed == id) {
            if (found == frames_.cend()) return std::nullopt;
            return QRectF(found->left(), y, found->width(), found->height());
        }
        // A moving id from outside the layout has no frame and takes no room.
        if (found != frames_.cend()) y += found->height();
    }
    return std::nullopt;
}

qsizetype TodoReorderLayout::targetIndex(const QUuid& moving, double originY) const {
    if (ids_.size() < 2 || !frames_.contains(moving)) return 0;
    // The moving row's top at slot i is the stack's top plus the heights of the first
    // i other rows: one walk instead of laying the order out again for every slot.
    double top = frames_.value(ids_.first()).top();
    qsizetype best = 0;
    double bestDistance = std::abs(top - originY);
    qsizetype slot = 0;
    for (const QUuid& id : ids_) {
        if (id == moving) continue;
        if (++slot >= ids_.size()) break;
        top += frames_.value(id).height();
        const double distance = std::abs(top - originY);
        if (distance < bestDistance) {
            best = slot;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace quillon
